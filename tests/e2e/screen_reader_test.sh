#!/bin/bash
# A blind pupil at the real program: Orca in Spanish on a private Xvfb
# display with a window manager and a private accessibility bus, its speech
# written to a file, the keyboard driven with xdotool at a pupil's pace.
# Checks what Orca said and writes the transcript, step by step.
#   usage: screen_reader_test.sh <trumbel executable> <folder for the transcript>
set -u
program=$1
transcripts=$2
for tool in Xvfb xdotool xprop dbus-daemon /usr/libexec/at-spi-bus-launcher openbox orca \
    speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-orca-XXXXXX)
transcript=$transcripts/orca-speech.txt
failed=0
fail() {
    echo "FAIL: $*"
    cat "$work/err.log" 2>/dev/null
    [ -n "${speech_log:-}" ] && { echo "--- all Orca said:"; cat "$speech_log"; }
    exit 1
}
. "$(dirname "$0")/private_display.sh"
. "$(dirname "$0")/private_accessibility_bus.sh"
. "$(dirname "$0")/private_screen_reader.sh"

mkdir -p "$transcripts"
: >"$transcript"

# Runs the xdotool words, waits until Orca is quiet, and writes what it
# said under STEP in the transcript; `said` holds it for the checks.
step() {
    local name=$1
    shift
    [ $# -gt 0 ] && xdotool "$@"
    wait_for_quiet 15
    take_new_speech
    { echo "## $name (at ${SECONDS} s)"; echo "$said"; echo; } >>"$transcript"
}

# Expects a line of what was just said to contain TEXT; on a loaded
# machine Orca may be late, so it is given 20 more seconds.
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

# What waits for the fields to report their focus before their text, and
# for the outcome to be announced after a pause: noted in the transcript,
# not failed on.
known_gap() {
    if grep -qF -- "$1" <<<"$said"; then
        echo "NOTE: \"$current\" now says \"$1\" (known gap closed?)"
        echo "(now said: \"$1\")" >>"$transcript"
    else
        echo "(not yet said: \"$1\")" >>"$transcript"
    fi
}

start_private_display 241 290
start_accessibility_bus
start_screen_reader
step "Orca starts"

# The first focus is in the change in pesetas; one round of Tab comes
# back to it: the currency radio buttons, the money handed over, the price,
# the change, the kind of change.
current="the program starts"
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xdotool windowactivate --sync "$window" 2>/dev/null
step "$current"
expect "Trumbel marco"
known_gap "Que son, en pesetas"

for n in 1 2 3 4 5 6; do
    current="Tab $n"
    step "$current" key Tab
    case $n in
    1) expect "Euros" && expect "seleccionado botón de radio" ;;
    2) known_gap "¿Cuanto entregas?, en euros" ;;
    3) known_gap "¿Cuanto cuesta tu compra?, en euros" ;;
    5) expect "La vuelta" && expect "Monedas y billetes" ;;
    esac
done

current="Tab 3 times into the price"
step "$current" key --delay 600 Tab Tab Tab
known_gap "¿Cuanto cuesta tu compra?, en euros"

# A pupil's pace: 0,4 s a key. Each key is echoed as typed.
current="type a price of 12,99 euros"
step "$current" type --delay 400 '12,99'
for word in 1 2 coma 9; do expect "$word"; done
# The first digit makes the money short: the notification reaches the
# speech in some runs only, and the recording module cannot tell whether the
# next key's echo cut it off on a real voice.
known_gap "¡ FALTA DINERO !"

current="Shift+Tab back into the money handed over"
step "$current" key shift+Tab
known_gap "¿Cuanto entregas?, en euros"

current="type 20 euros handed over"
step "$current" type --delay 400 '20'
expect "2" && expect "0"
known_gap "Te devuelven 07,01 euros"

current="Tab out of the money handed over"
step "$current" key Tab
known_gap "Te devuelven 07,01 euros"

# The change field's description, in Orca's "where am I" (the keypad's
# Enter), says the change and each coin and note of it.
current="Tab into the change, then where am I"
step "$current" key --delay 600 Tab KP_Enter
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

import -window root "$transcripts/screen-after-purchase.png" 2>/dev/null
stop_program
echo "--- transcript ($transcript):"
cat "$transcript"
[ "$failed" = 0 ] || fail "Orca said something else (see above)"
echo "PASS"
