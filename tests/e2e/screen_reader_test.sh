#!/bin/bash
# A blind pupil at the real program: Orca in Spanish on a private Xvfb
# display with a window manager and a private accessibility bus, its speech
# written to a file, the keyboard driven with xdotool at a pupil's pace and
# at a fast typist's. Checks what Orca said and writes the transcript, step
# by step, with pictures of the screen beside the scenarios that need them.
# Every wait is for something Orca said, with room for a loaded machine.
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
    speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic unshare import; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

# How long one thing Orca is to say may take: on a machine whose cores are
# all busy Orca answers many seconds late.
readonly limit=120

work=$(mktemp -d /tmp/trumbel-orca-XXXXXX)
transcript=$transcripts/orca-speech.txt
failed=0
fail() {
    echo "FAIL: $*"
    write_transcript
    echo "--- transcript ($transcript):"
    cat "$transcript"
    # What Orca meant to say and why, for the failure's reader.
    cp "$work/orca-debug.out" "$transcripts/" 2>/dev/null
    echo "--- the program's standard error:"
    cat "$work/err.log" 2>/dev/null
    exit 1
}
. "$(dirname "$0")/private_display.sh"
. "$(dirname "$0")/private_accessibility_bus.sh"
. "$(dirname "$0")/private_screen_reader.sh"

mkdir -p "$transcripts"
rm -f "$transcripts"/*.png
# A stalled run's logs belong to this run of the test alone.
[ "$TRUMBEL_ORCA_RUN" = 1 ] && rm -f "$transcripts"/*-stalled-run*

# --- Steps and what Orca says in them -----------------------------------------------------

# Each step: its name, the first line Orca said in it, and the line of its
# first expectation met, which ends the step before it: Orca says what
# the program tells it in order, so once it says something the step asked
# for, it has said everything earlier steps made it say.
step_names=()
step_first=()
step_answer=()
# Checks that can only be made once a step is over: "STEP|KIND|TEXT".
later_checks=()
current=-1
matched=0

# Starts step NAME and runs the xdotool words after it.
step() {
    step_names+=("$1")
    step_first+=($(($(lines_said) + 1)))
    step_answer+=("")
    current=$((${#step_names[@]} - 1))
    matched=$(lines_said)
    shift
    [ $# -gt 0 ] && xdotool "$@"
}

# Presses each KEY in turn (xdotool's names, "shift+Tab"), the next once
# Orca has processed the release of one before it. The toolkit asks the
# screen reader about every key and hands it to the program when the answer
# comes or its short timeout passes: on a loaded machine a key sent before
# Orca answered can reach the program ahead of a Shift released before it,
# and Shift+Tab arrives as Tab.
keys_heard() {
    local key released
    for key in "$@"; do
        released=$(grep -c '^^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT' "$work/orca-debug.out")
        xdotool key "$key"
        timeout "$limit" bash -c "until [ \$(grep -c '^^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT' '$work/orca-debug.out') -gt $released ]; do sleep 0.2; done" || true
    done
}

# Waits for Orca to say TEXT in the current step, after what the step's
# last expectation matched (any utterance for an empty TEXT). What follows
# a step Orca did not answer would say nothing: the run ends there.
expect() {
    local line
    if ! line=$(wait_for_utterance "$1" "$matched" "$limit"); then
        failed=1
        give_up "in \"${step_names[$current]}\" Orca did not say \"$1\" (after utterance $matched)"
    fi
    matched=$line
    [ -n "${step_answer[$current]}" ] || step_answer[$current]=$line
}

# Orca logs every key it hears. After a step it did not answer, a key it
# does not log within a minute means Orca itself stopped, not the
# program: the run is made once more (with Orca's Python stack in its
# log, for whoever looks into it). Any other failure fails.
give_up() {
    local size
    size=$(stat -c %s "$work/orca-debug.out")
    xdotool key shift
    if ! timeout 60 bash -c "until [ \$(stat -c %s '$work/orca-debug.out') -gt $size ]; do sleep 0.2; done"; then
        echo "$*; Orca logged nothing of a key pressed after that"
        kill -ABRT "$(reader_process)" 2>/dev/null
        timeout 10 bash -c "until grep -q 'Fatal Python error' '$work/orca-debug.out'; do sleep 0.2; done"
        write_transcript
        cp "$work/orca-debug.out" "$transcripts/orca-debug-stalled-run$TRUMBEL_ORCA_RUN.out" 2>/dev/null
        cp "$work/speech.out" "$transcripts/speech-dispatcher-stalled-run$TRUMBEL_ORCA_RUN.out" 2>/dev/null
        cat "$work"/speech-dispatcher.log "$work"/*generic*.log \
            >"$transcripts/speech-dispatcher-log-stalled-run$TRUMBEL_ORCA_RUN.txt" 2>/dev/null
        exit "$orca_stalled"
    fi
    # What the steps before it said wrong, too.
    run_later_checks "$current"
    fail "$*"
}

# Expects a field's name and role in one utterance, and its text after it
# where it has one, as Orca says a field the focus moves into.
expect_field() {
    expect "$1 texto" && { [ -z "${2:-}" ] || expect "$2"; }
}

# Checked once the step is over: how many utterances of the step contain
# TEXT (expect_count), or none (expect_not).
expect_count() { later_checks+=("$current|count $2|$1"); }
expect_not() { later_checks+=("$current|count 0|$1"); }
# Checked once the step is over: no utterance of the step is just TEXT.
expect_no_line() { later_checks+=("$current|line|$1"); }
# Checked once the step is over: no utterance after the step's last
# expectation so far contains TEXT (nothing is said again after it).
expect_nothing_after() { later_checks+=("$current|after $matched|$1"); }

# The lines of step I: from its first to the line before the first thing
# the next step made the program say (or the end). Orca echoes a key as it
# comes, before what the key made the program say, and says that in the
# order the program said it: everything of step I comes before it. A key's
# echo is an utterance ending in a blank.
step_lines() {
    local i=$1 first=${step_first[$1]} last
    last=$(lines_said)
    if [ "$i" -lt $((${#step_names[@]} - 1)) ]; then
        local next=${step_first[$((i + 1))]} echo
        echo=$(tail -n +"$next" "$speech_log" | grep -n -v -m 1 ' $' | cut -d: -f1)
        [ -n "$echo" ] && last=$((next + echo - 2))
    fi
    [ "$last" -ge "$first" ] && sed -n "${first},${last}p" "$speech_log"
}

# The checks of the steps before step UNTIL (of every step without it).
run_later_checks() {
    local until=${1:-${#step_names[@]}} check i kind text count from
    for check in "${later_checks[@]}"; do
        i=${check%%|*}
        [ "$i" -lt "$until" ] || continue
        kind=${check#*|}
        text=${kind#*|}
        kind=${kind%%|*}
        case $kind in
        count*)
            count=$(step_lines "$i" | grep -cF -- "$text")
            [ "$count" = "${kind#count }" ] && continue
            echo "FAIL: in \"${step_names[$i]}\" Orca said \"$text\" $count times, not ${kind#count }:"
            ;;
        line)
            step_lines "$i" | grep -qxF -- "$text" || continue
            echo "FAIL: in \"${step_names[$i]}\" Orca said \"$text\" alone:"
            ;;
        after*)
            from=${kind#after }
            step_lines "$i" | awk -v first="${step_first[$i]}" -v from="$from" \
                'NR + first - 1 > from' | grep -qF -- "$text" || continue
            echo "FAIL: in \"${step_names[$i]}\" Orca said \"$text\" again:"
            ;;
        esac
        step_lines "$i" | sed 's/^/    /'
        failed=1
    done
}

# What Orca said in each step, under its name.
write_transcript() {
    local i last
    : >"$transcript"
    for i in "${!step_names[@]}"; do
        last=$(lines_said)
        [ "$i" -lt $((${#step_names[@]} - 1)) ] && last=$((${step_first[$((i + 1))]} - 1))
        {
            echo "## ${step_names[$i]}"
            [ "$last" -ge "${step_first[$i]}" ] && sed -n "${step_first[$i]},${last}p" "$speech_log"
            echo
        } >>"$transcript"
    done
}

# The screen as it is now, kept beside the transcript.
picture() {
    import -window root "$transcripts/$1.png" 2>/dev/null
}

# Waits until the focused field's caret is at its start, as the
# accessibility bus reports it.
caret_at_start() {
    timeout "$limit" /usr/bin/python3 - <<'EOF' >/dev/null 2>&1
import time
import pyatspi
while True:
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if app is None or app.name != "trumbel":
            continue
        found = pyatspi.findDescendant(
            app, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRoleName() == "text")
        if found is not None and found.queryText().caretOffset == 0:
            raise SystemExit(0)
    time.sleep(0.2)
EOF
}

# Orca's flat review, line by line from the top of the window (the keypad's
# 7 with the Orca key, then 9), in the field that has the focus, until the
# line of the Euros button, the last: `review` holds what it read. The
# toolkit hands a key on to the field when the screen reader takes longer
# than a tenth of a second to answer for it, as it may while it builds the
# review: the caret is put where those keys leave it, at the start, or its
# move would end the review.
review() {
    local name=$1 n line
    step "$name: Home" key Home
    caret_at_start || { echo "FAIL: Home did not reach the field"; failed=1; }
    step "$name: from the top" key Insert+KP_Home
    expect "" || return
    review=$(sed -n "${step_first[$current]},\$p" "$speech_log")
    for n in $(seq 1 20); do
        step "$name: next line $n" key KP_Page_Up
        expect "" || return
        line=$(sed -n "${step_first[$current]},\$p" "$speech_log")
        review=$review$'\n'$line
        grep -qxE '(no )?seleccionado Euros' <<<"$line" && return
    done
}

# Expects a line of the last review to match the extended regular
# expression PATTERN, or (review_lacks) no line to contain TEXT.
review_has() {
    grep -qE -- "$1" <<<"$review" || { echo "FAIL: no line of the review reads \"$1\""; failed=1; }
}
review_lacks() {
    grep -qF -- "$1" <<<"$review" && { echo "FAIL: the review read \"$1\""; failed=1; }
}
# A count said in words: its digit, then its coin or note.
readonly count_words='[0-9]+ (moneda|monedas|billete|billetes) de '

# --- The session ------------------------------------------------------------------------------

start_private_display 241 290
start_accessibility_bus
start_screen_reader
# Orca's first words, said as it started.
step_names+=("Orca starts")
step_first+=(1)
step_answer+=(1)
current=0

# The first focus is in the change in pesetas.
step "the program starts"
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xdotool windowactivate --sync "$window" 2>/dev/null
expect "Trumbel marco"
expect_field "Que son, en pesetas"

# Round after round of Tab: the currency radio buttons, the money handed
# over, the price, the change, the kind of change, the change in pesetas.
# Each control says its name, role and text once, nothing before them;
# the group of a radio button is said once.
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
    step "Tab $n" key Tab
    case $((n % 6)) in
    1)
        expect "Moneda" && expect "Euros" && expect "seleccionado botón de radio"
        expect_count "Moneda" 1
        ;;
    2) expect_field "¿Cuanto entregas?, en euros" ;;
    3) expect_field "¿Cuanto cuesta tu compra?, en euros" ;;
    4) expect_field "Te devuelven, en euros" ;;
    5)
        expect "La vuelta" && expect "Monedas y billetes"
        expect_count "La vuelta" 1
        ;;
    0) expect_field "Que son, en pesetas" ;;
    esac
    expect_not "Selección eliminada"
done

step "Tab 3 times into the price"
keys_heard Tab Tab Tab
expect_field "¿Cuanto cuesta tu compra?, en euros"

# A pupil's pace: 0,4 s a key. Each key is echoed as typed; the first digit
# already makes the money short, and the warning is heard once the typing
# pauses, after the last echo.
step "type a price of 12,99 euros" type --delay 400 '12,99'
for word in 1 2 coma 9; do expect "$word"; done
expect "¡ FALTA DINERO !"
expect_count "¡ FALTA DINERO !" 1
expect_nothing_after 9

step "Shift+Tab back into the money handed over" key shift+Tab
expect_field "¿Cuanto entregas?, en euros"

step "type 20 euros handed over" type --delay 400 '20'
expect "2" && expect "0"
expect "Te devuelven 07,01 euros, que son 1.166 ptas"

# Leaving a field whose outcome was said: the next field's name, role and
# text, once each, and nothing of the field left.
step "Tab out of the money handed over" key Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "12,99"
expect_count "12,99" 1
expect_not "Te devuelven 07,01 euros, que son"
expect_not "Selección eliminada"

# The summary key, in whichever field.
step "F2 in the price" key F2
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

# Orca's flat review: a count with a digit says its coin or note, a blank
# one is not read, and each caption is read just before its field, nothing
# of another field between.
review "flat review of the first purchase"
for coin in "1 billete de 5 euros" "1 moneda de 2 euros" "1 moneda de 1 céntimo"; do
    review_has "$coin"
done
review_lacks "ningún"
review_lacks "ninguna"
grep -qxE '[0-9 ]+' <<<"$review" && { echo "FAIL: flat review read a bare count"; failed=1; }
review_has 'Te devuelven [a-z ]*07,01 euros'
review_has '¿Cuanto cuesta tu compra\.\.\? 12,99'
review_has 'que son [a-z ]*1\.166 ptas'
review_has '¿Cuanto entregas\? 20'

# The change field's description, in Orca's "where am I" (the keypad's
# Enter), says the change and each coin and note of it.
step "Tab into the change" key Tab
expect_field "Te devuelven, en euros"
step "where am I in the change" key KP_Enter
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

# Into the pesetas: the pesetas of the change, said once, and nothing
# more of them.
step "Tab twice into the pesetas"
keys_heard Tab Tab
expect "La vuelta" && expect "Monedas y billetes"
expect_field "Que son, en pesetas" "1.166,4"
expect_count "1.166,4" 1
expect_no_line ",4"

# Pesetas typed into the pesetas field turn into euros on Enter: the euros
# they became are said, nothing before.
step "select all and type 1000 pesetas" key ctrl+a
xdotool type --delay 400 '1000'
expect "1" && expect "0"
expect_not "Te devuelven"
step "Enter in the pesetas" key Return
expect "Te devuelven 06,01 euros, que son 1.000 ptas"
expect_count "Te devuelven 06,01 euros, que son 1.000 ptas" 1
# The separator the field puts in by itself is no typed character.
expect_not "punto"

# "Where am I" in the pesetas says the field and its text, and nothing of
# the outcome already said.
step "where am I in the pesetas" key KP_Enter
expect_field "Que son, en pesetas" "1.000"
expect_not "Te devuelven"

# --- A second purchase, and its review ---------------------------------------------------------
# The review reads the coins and notes of the purchase on the screen: the
# new ones, and none of the first purchase's.
second_purchase_from=$(($(lines_said) + 1))
step "Shift+Tab three times into the price"
keys_heard shift+Tab shift+Tab shift+Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "12,99"
step "select all and type a price of 4,95 euros" key ctrl+a
xdotool type --delay 400 '4,95'
expect "Te devuelven 15,05 euros, que son 2.504 ptas"
review "flat review of the second purchase"
for coin in "1 billete de 10 euros" "1 billete de 5 euros" "1 moneda de 5 céntimos"; do
    review_has "$coin"
done
[ "$(grep -oE "$count_words" <<<"$review" | wc -l)" = 3 ] ||
    { echo "FAIL: the review read other counts than the purchase's three"; failed=1; }
review_has 'Te devuelven [a-z ]*15,05 euros'
picture second-purchase

# Short of money: the warning, and no count at all in the review.
step "select all and type a price of 25 euros" key ctrl+a
xdotool type --delay 400 '25'
expect "¡ FALTA DINERO !"
review "flat review of a purchase short of money"
review_has '¡ FALTA DINERO !'
grep -qE "$count_words" <<<"$review" && { echo "FAIL: the review read a count while the money is short"; failed=1; }
picture short-purchase
second_purchase_to=$(lines_said)

# --- The currency, and a fast typist ------------------------------------------------------------
step "select all and type a price of 7,35 euros" key ctrl+a
xdotool type --delay 400 '7,35'
expect "Te devuelven 12,65 euros, que son 2.105 ptas"
step "Shift+Tab twice to the currency"
keys_heard shift+Tab shift+Tab
expect "Euros"
# Pesetas chosen by keys: the button, then the outcome it made, 20
# pesetas being short of 7,35 euros.
step "Up chooses pesetas" key Up
expect "Pesetas" && expect "¡ FALTA DINERO !"
step "Tab into the money handed over" key Tab
expect_field "¿Cuanto entregas?, en pesetas" "20"

# 60 ms a key and Tab at once: the outcome of the last key is said after
# the next field's name, role and text, and once.
fast_typing_from=$(($(lines_said) + 1))
step "type 3000 pesetas at 60 ms a key and Tab at once" type --delay 60 '3000'
xdotool key Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "7,35"
expect "Te devuelven 10,68 euros, que son 1.777 ptas"
expect_count "Te devuelven 10,68 euros, que son 1.777 ptas" 1
expect_count "7,35" 1
picture fast-typing

# The same at a pupil's pace.
step "Shift+Tab back into the money handed over" key shift+Tab
expect_field "¿Cuanto entregas?, en pesetas" "3.000"
step "type 2000 pesetas at a pupil's pace and Tab" type --delay 400 '2000'
xdotool key Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "7,35"
expect "Te devuelven 04,67 euros, que son 777 ptas"
expect_count "Te devuelven 04,67 euros, que son 777 ptas" 1
fast_typing_to=$(lines_said)

# --- An error box ---------------------------------------------------------------------------
# Its message, then its button; the focus back in the field is said, and
# only then the outcome the typing before it left waiting.
step "Tab three times into the pesetas"
keys_heard Tab Tab Tab
expect_field "Que son, en pesetas"
step "type +5 with the 5 deleted into the pesetas" key --delay 300 ctrl+a 5 Home plus End BackSpace
expect "retroceso"
step "Tab on an unreadable amount" key Tab
expect "is not a valid floating point value" && expect "Aceptar"
expect_not "Te devuelven"
step "OK in the error box" key Return
expect_field "Que son, en pesetas" "+"
expect "Te devuelven 04,67 euros, que son 777 ptas"
expect_count "Te devuelven" 1
# The last step's checks need Orca to have said something after it.
step "F2 after the box" key F2
expect "Te devuelven 04,67 euros: 2 monedas de 2 euros"

picture screen-after-purchase
run_later_checks
stop_program
write_transcript
sed -n "${second_purchase_from},${second_purchase_to}p" "$speech_log" >"$transcripts/second-purchase.txt"
sed -n "${fast_typing_from},${fast_typing_to}p" "$speech_log" >"$transcripts/fast-typing.txt"
[ "$failed" = 0 ] || fail "Orca said something else (see above)"
echo "--- transcript ($transcript):"
cat "$transcript"
echo "PASS"
