#!/bin/bash
# A blind pupil at the web edition: the window's scenario for Orca, with the
# page in Chromium (not headless) on a private Xvfb display with a window
# manager and a private accessibility bus, Orca's speech written to a file,
# the keyboard driven with xdotool at a pupil's pace. The fields are text
# boxes, so Orca works in focus mode and the typed digits reach them; each
# outcome, each warning and each summary is said every time; the error
# box's button once. Writes the transcript, step by step.
#   usage: page_screen_reader_test.sh <page folder> <folder for the transcript>
set -u
page=$1
transcripts=$2

# Orca ends every other Orca of the same user it can see: run in a process
# namespace of its own, it sees only this test's.
if [ -z "${TRUMBEL_ORCA_ALONE:-}" ] && unshare --pid --fork --mount-proc true 2>/dev/null; then
    TRUMBEL_ORCA_ALONE=1 exec unshare --pid --fork --mount-proc "$0" "$@"
fi
for tool in Xvfb xdotool xprop dbus-daemon /usr/libexec/at-spi-bus-launcher openbox orca chromium \
    speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
[ -f "$page/trumbel.html" ] || { echo "no web edition at $page (bash scripts/build-web builds it)"; exit 77; }

work=$(mktemp -d /tmp/trumbel-page-orca-XXXXXX)
transcript=$transcripts/orca-page-speech.txt
failed=0
fail() {
    echo "FAIL: $*"
    cp "$work/orca-debug.out" "$transcripts/orca-page-debug.out" 2>/dev/null
    [ -n "${speech_log:-}" ] && { echo "--- all Orca said:"; cat "$speech_log"; }
    exit 1
}
. "$(dirname "$0")/private_display.sh"
. "$(dirname "$0")/private_accessibility_bus.sh"
. "$(dirname "$0")/private_screen_reader.sh"

mkdir -p "$transcripts"
: >"$transcript"

step() {
    local name=$1
    shift
    [ $# -gt 0 ] && xdotool "$@"
    wait_for_quiet 15
    take_new_speech
    { echo "## $name (at ${SECONDS} s)"; echo "$said"; echo; } >>"$transcript"
}

# Expects a line of what was just said to contain TEXT, giving a late Orca
# 20 more seconds.
expect() {
    local end=$((SECONDS + 20)) earlier
    until grep -qF -- "$1" <<<"$said"; do
        if [ "$SECONDS" -ge "$end" ]; then
            echo "FAIL: after \"$current\" Orca did not say \"$1\"; it said:"
            sed 's/^/    /' <<<"$said"
            failed=1
            return 1
        fi
        sleep 0.5
        earlier=$said
        take_new_speech
        [ -z "$said" ] && { said=$earlier; continue; }
        echo "(late) $said" >>"$transcript"
        said=$earlier$'\n'$said
    done
}

# Expects exactly COUNT lines of what was just said to contain TEXT.
expect_count() {
    local count
    count=$(grep -cF -- "$2" <<<"$said")
    [ "$count" = "$1" ] || {
        echo "FAIL: after \"$current\" Orca said \"$2\" $count times, not $1:"
        sed 's/^/    /' <<<"$said"
        failed=1
    }
}

# A field's name and role as Orca says them when the focus arrives, and
# its text where given. Orca calls a text box of a web page an entry
# ("entrada") where it calls the window's a text ("texto"); in both it
# goes into its focus mode, said as "Modo foco" once on a page.
expect_field() {
    expect "$1 entrada" && { [ -z "${2:-}" ] || expect "$2"; }
}

start_private_display 291 340
start_accessibility_bus
start_screen_reader
step "Orca starts"

# The page from its single file, in a window of its own with no browser
# bar, its accessibility on from the start.
current="the page opens"
# The page takes its separators from the browser's languages; nothing
# offers to translate it.
mkdir -p "$work/profile/Default"
echo '{"intl": {"accept_languages": "es-ES,es"}, "translate": {"enabled": false}}' \
    >"$work/profile/Default/Preferences"
env LANG=es_ES.UTF-8 LANGUAGE=es LC_ALL=es_ES.UTF-8 chromium --no-sandbox --user-data-dir="$work/profile" \
    --no-first-run --disable-gpu --force-renderer-accessibility --lang=es-ES \
    --disable-features=Translate,TranslateUI --window-position=0,0 --window-size=800,600 \
    --app="file://$(realpath "$page")/trumbel.html" </dev/null >"$work/chromium.log" 2>&1 &
program_pid=$!
# Orca may read the whole page once it has loaded: the pupil waits.
step "$current"
expect "Trumbel"
wait_for_quiet 60
take_new_speech

# Round after round of Tab: the currency radio buttons, the money handed
# over, the price, the change, the kind of change, the change in pesetas.
# Each field says its name and role each time; arriving in a field puts
# Orca in its focus mode.
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
    current="Tab $n"
    step "$current" key Tab
    case $((n % 6)) in
    1) expect "Euros" && expect "seleccionado botón de radio" ;;
    2) expect_field "¿Cuanto entregas?, en euros" ;;
    3) expect_field "¿Cuanto cuesta tu compra?, en euros" ;;
    4) expect_field "Te devuelven, en euros" ;;
    5) expect "La vuelta" && expect "Monedas y billetes" ;;
    0) expect_field "Que son, en pesetas" ;;
    esac
done
grep -qF "Modo foco" "$transcript" || { echo "FAIL: Orca never went into its focus mode"; failed=1; }

current="Tab 3 times into the price"
step "$current" key --delay 600 Tab Tab Tab
expect_field "¿Cuanto cuesta tu compra?, en euros"

# Orca in focus mode leaves the digits to the field: each is echoed, and
# the warning follows once, after the last.
current="type a price of 12,99 euros"
step "$current" type --delay 400 '12,99'
for word in 1 2 coma 9; do expect "$word"; done
expect "¡ FALTA DINERO !"
expect_count 1 "¡ FALTA DINERO !"

current="Shift+Tab back into the money handed over"
step "$current" key shift+Tab
expect_field "¿Cuanto entregas?, en euros"

current="type 20 euros handed over"
step "$current" type --delay 400 '20'
expect "Te devuelven 07,01 euros, que son 1.166 ptas"

# The money short again, and enough again: each outcome said again.
current="Backspace: 2 euros handed over"
step "$current" key BackSpace
expect "¡ FALTA DINERO !"
current="type 0 again"
step "$current" type --delay 400 '0'
expect "Te devuelven 07,01 euros, que son 1.166 ptas"
current="Backspace again"
step "$current" key BackSpace
expect "¡ FALTA DINERO !"
current="type 0 once more"
step "$current" type --delay 400 '0'
expect "Te devuelven 07,01 euros, que son 1.166 ptas"

current="F2, twice"
step "$current (first)" key F2
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"
step "$current (second)" key F2
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

# An error box says its message and its button once; OK gives the focus
# back to the field, which is said.
current="Tab on past the price, the change and the kind of change into the pesetas"
step "$current" key --delay 600 Tab Tab Tab Tab
expect_field "Que son, en pesetas"
current="an unreadable amount, then Tab"
step "type +5 with the 5 deleted into the pesetas" key --delay 300 ctrl+a 5 Home plus End BackSpace
step "$current" key Tab
expect "is not a valid floating point value"
expect_count 1 "OK"
current="OK in the error box"
step "$current" key Return
expect_field "Que son, en pesetas" "+"

import -window root "$transcripts/page-screen-after-purchase.png" 2>/dev/null
stop_pid "$program_pid"
program_pid=""
echo "--- transcript ($transcript):"
cat "$transcript"
[ "$failed" = 0 ] || fail "Orca said something else (see above)"
echo "PASS"
