#!/bin/bash
# A blind pupil at the real program: Orca in Spanish on a private Xvfb
# display with a window manager and a private accessibility bus, its speech
# written to a file, the keyboard driven with xdotool at a pupil's pace.
# Checks what Orca said and writes the transcript, step by step.
#   usage: screen_reader_test.sh <trumbel executable> <folder for the transcript>
set -u
program=$1
transcripts=$2

# Orca now and then stops answering altogether halfway through (its own
# debug log just ends while the program goes on answering the bus). That
# run says nothing about the program, so the scenario is run once more;
# any other failure fails at once.
readonly orca_stalled=75
if [ -z "${TRUMBEL_ORCA_RUN:-}" ]; then
    for run in 1 2; do
        TRUMBEL_ORCA_RUN=$run "$0" "$@"
        status=$?
        [ "$status" = "$orca_stalled" ] || exit "$status"
        echo "Orca stopped answering in run $run (its debug log went quiet)."
    done
    exit 1
fi
for tool in Xvfb xdotool xprop dbus-daemon /usr/libexec/at-spi-bus-launcher openbox orca \
    speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-orca-XXXXXX)
transcript=$transcripts/orca-speech.txt
failed=0
fail() {
    echo "FAIL: $*"
    # What Orca meant to say and why, for the failure's reader.
    cp "$work/orca-debug.out" "$transcripts/" 2>/dev/null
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

# Expects nothing said since the last step to contain TEXT.
expect_not() {
    if grep -qF -- "$1" <<<"$said"; then
        echo "FAIL: after \"$current\" Orca said \"$1\" again:"
        sed 's/^/    /' <<<"$said"
        failed=1
    fi
}

# Expects a line of the flat review to match the extended regular
# expression PATTERN.
expect_line() {
    grep -qE -- "$1" <<<"$review" || { echo "FAIL: no line of the review reads \"$1\""; failed=1; }
}

# Expects a field's name and role, and its text where it has one (an empty
# amount is edited as an empty text), as Orca says a field the focus moves
# into.
expect_field() {
    expect "$1 texto" && { [ -z "${2:-}" ] || expect "$2"; }
}

start_private_display 241 290
start_accessibility_bus
start_screen_reader
step "Orca starts"

# The first focus is in the change in pesetas.
current="the program starts"
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xdotool windowactivate --sync "$window" 2>/dev/null
step "$current"
expect "Trumbel marco"
expect_field "Que son, en pesetas"

# Round after round of Tab: the currency radio buttons, the money handed
# over, the price, the change, the kind of change, the change in pesetas.
# Each field says its name, role and text each time.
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

current="Tab 3 times into the price"
step "$current" key --delay 600 Tab Tab Tab
expect_field "¿Cuanto cuesta tu compra?, en euros"

# A pupil's pace: 0,4 s a key. Each key is echoed as typed; the first digit
# already makes the money short, and the warning is heard once the typing
# pauses, after the last echo.
current="type a price of 12,99 euros"
step "$current" type --delay 400 '12,99'
for word in 1 2 coma 9; do expect "$word"; done
expect "¡ FALTA DINERO !"
[ "$(grep -cF '¡ FALTA DINERO !' <<<"$said")" = 1 ] ||
    { echo "FAIL: the warning was not said once"; failed=1; }
[ "$(tail -n 1 <<<"$said")" != 9 ] ||
    { echo "FAIL: the warning was not said after the last echo"; failed=1; }

current="Shift+Tab back into the money handed over"
step "$current" key shift+Tab
expect_field "¿Cuanto entregas?, en euros"

current="type 20 euros handed over"
step "$current" type --delay 400 '20'
expect "2" && expect "0"
expect "Te devuelven 07,01 euros, que son 1.166 ptas"

current="Tab out of the money handed over"
step "$current" key Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "12,99"
expect_not "Te devuelven 07,01 euros, que son"

# The summary key, in whichever field.
current="F2 in the price"
step "$current" key F2
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

# Orca's flat review, line by line from the top of the window (the
# keypad's 7 with the Orca key, then 9 until nothing more is said; the
# focus in the price): a count with a digit says its coin or note, a blank
# one is not read, and each caption is read just before its field, nothing
# of another field between.
# The toolkit hands a key on to the field when the screen reader takes
# longer than a tenth of a second to answer for it, as it may while it
# builds the review: the caret is put where those keys leave it, at the
# start, or its move would end the review.
step "Home in the price" key Home
current="flat review from the top, line by line"
step "$current" key Insert+KP_Home
review=$said
for n in $(seq 1 20); do
    step "flat review: next line $n" key KP_Page_Up
    [ -n "$said" ] || break
    review=$review$'\n'$said
done
said=$review
for coin in "1 billete de 5 euros" "1 moneda de 2 euros" "1 moneda de 1 céntimo"; do
    expect "$coin"
done
expect_not "ningún"
expect_not "ninguna"
grep -qxE '[0-9 ]+' <<<"$review" && { echo "FAIL: flat review read a bare count"; failed=1; }
expect_line 'Te devuelven [a-z ]*07,01 euros'
expect_line '¿Cuanto cuesta tu compra\.\.\? 12,99'
expect_line 'que son [a-z ]*1\.166 ptas'
expect_line '¿Cuanto entregas\? 20'

# The change field's description, in Orca's "where am I" (the keypad's
# Enter), says the change and each coin and note of it.
current="Tab into the change, then where am I"
step "$current" key --delay 600 Tab KP_Enter
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

# Pesetas typed into the pesetas field turn into euros on Enter: the euros
# they became are said.
current="Tab twice into the pesetas, select all, type 1000 and Enter"
step "$current" key --delay 600 Tab Tab ctrl+a
step "$current (typing)" type --delay 400 '1000'
# Typed pesetas count only on Enter: the pause says nothing of them.
expect_not "Te devuelven"
step "$current (Enter)" key Return
expect "Te devuelven 06,01 euros, que son 1.000 ptas"
# The separator the field puts in by itself is no typed character.
expect_not "punto"

# An error box says its message; the focus back in the field is said.
current="an unreadable amount, then Tab"
step "type +5 with the 5 deleted into the pesetas" key --delay 300 ctrl+a 5 Home plus End BackSpace
step "$current" key Tab
expect "is not a valid floating point value"
current="OK in the error box"
step "$current" key Return
expect_field "Que son, en pesetas" "+"

import -window root "$transcripts/screen-after-purchase.png" 2>/dev/null
# Orca logs every event the program sends; a log quiet for 20 s after all
# these keys means Orca, not the program, stopped.
orca_log_age=$(($(date +%s) - $(stat -c %Y "$work/orca-debug.out" 2>/dev/null || echo 0)))
stop_program
echo "--- transcript ($transcript):"
cat "$transcript"
if [ "$failed" != 0 ] && [ "$orca_log_age" -gt 20 ]; then
    cp "$work/orca-debug.out" "$transcripts/orca-debug-stalled-run$TRUMBEL_ORCA_RUN.out" 2>/dev/null
    exit "$orca_stalled"
fi
[ "$failed" = 0 ] || fail "Orca said something else (see above)"
echo "PASS"
