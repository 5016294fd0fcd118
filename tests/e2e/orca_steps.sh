# Shared by the tests in which Orca listens as a blind pupil works: Orca in
# Spanish on a private Xvfb display with a window manager and a private
# accessibility bus, its speech written to a file, the keyboard driven with
# xdotool; a scenario in steps, what Orca is to say in each checked as it
# says it, and the transcript, step by step. Every wait is for something
# Orca said, with room for a loaded machine.
#   . orca_steps.sh
#   run_again_if_orca_stalls "$@"     # first: the run is made once more
#   require_tools [TOOL...]           # besides those every such test needs
#   begin_orca_steps NAME TRANSCRIPTS # scratch folder, transcript NAME.txt
#   start_orca FIRST LAST             # display number range; Orca running
#   step, keys_heard, expect..., run_later_checks, write_transcript, picture
#   tab_rounds, first_purchase        # the scenes every front end has

# Orca now and then stops answering altogether halfway through (its own
# debug log just ends while the program goes on answering the bus), in
# about one loaded run in ten, at the window and at the page alike; and on
# a loaded machine the toolkit may lose a key on its way past Orca
# (give_up). Such a run says nothing about the program, so the scenario is
# run again, up to three runs in all; any other failure fails at once.
readonly orca_stalled=75
run_again_if_orca_stalls() {
    [ -z "${TRUMBEL_ORCA_RUN:-}" ] || return 0
    local run status
    for run in 1 2 3; do
        TRUMBEL_ORCA_RUN=$run "$0" "$@"
        status=$?
        [ "$status" = "$orca_stalled" ] || exit "$status"
        echo "Run $run says nothing about the program (see above); it is made again."
    done
    exit 1
}

require_tools() {
    local tool
    for tool in Xvfb xdotool xprop dbus-daemon /usr/libexec/at-spi-bus-launcher openbox orca \
        speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic unshare import "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
    done
}

# How long one thing Orca is to say may take: on a machine whose cores are
# all busy Orca answers many seconds late.
readonly limit=120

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

# A scratch folder, `work`, and the transcript NAME.txt in TRANSCRIPTS,
# whose pictures of an earlier run are removed; the private display,
# accessibility bus and screen reader, which stop what they started when
# the test ends.
begin_orca_steps() {
    work=$(mktemp -d "/tmp/trumbel-$1-XXXXXX")
    transcripts=$2
    transcript=$transcripts/$1.txt
    mkdir -p "$transcripts"
    rm -f "$transcripts"/*.png
    # A stalled run's logs belong to this run of the test alone.
    [ "$TRUMBEL_ORCA_RUN" = 1 ] && rm -f "$transcripts"/*-stalled-run* "$transcripts"/*-keys-late-run*
    . "$(dirname "$0")/private_display.sh"
    . "$(dirname "$0")/private_accessibility_bus.sh"
    . "$(dirname "$0")/private_screen_reader.sh"
}

# A private display numbered from FIRST to LAST, the accessibility bus and
# Orca, whose first words, said as it started, are the first step.
start_orca() {
    start_private_display "$1" "$2"
    start_accessibility_bus
    start_screen_reader
    step_names+=("Orca starts")
    step_first+=(1)
    step_answer+=(1)
    current=0
}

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

# Keeps this run's logs beside the transcript, named for WHY ("stalled",
# "keys-late"), and ends the run as one that says nothing about the
# program, to be made again.
end_run_saying_nothing() {
    local suffix=$1-run$TRUMBEL_ORCA_RUN
    write_transcript
    cp "$transcript" "$transcripts/orca-speech-$suffix.txt"
    cp "$work/orca-debug.out" "$transcripts/orca-debug-$suffix.out" 2>/dev/null
    cp "$work/err.log" "$transcripts/stderr-$suffix.txt" 2>/dev/null
    cp "$work/speech.out" "$transcripts/speech-dispatcher-$suffix.out" 2>/dev/null
    cat "$work"/speech-dispatcher.log "$work"/*generic*.log \
        >"$transcripts/speech-dispatcher-log-$suffix.txt" 2>/dev/null
    exit "$orca_stalled"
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
        end_run_saying_nothing stalled
    fi
    # The toolkit waits a tenth of a second for Orca's answer to each key.
    # When that passes it hands the window every key still waiting, and
    # pairs Orca's later answers with the keys after them, so a key Orca
    # keeps for itself can take the next one with it. A run that failed
    # after that says nothing sure about the program: it is made again too.
    if grep -q 'QSpiApplication::keyEventError' "$work/err.log" 2>/dev/null; then
        echo "$*; the toolkit gave up waiting for Orca's answer to a key" \
            "$(grep -c 'QSpiApplication::keyEventError' "$work/err.log") times"
        end_run_saying_nothing keys-late
    fi
    # What the steps before it said wrong, too.
    run_later_checks "$current"
    fail "$*"
}

# Expects a field's name and role in one utterance, and its text after it
# where it has one, as Orca says a field the focus moves into. Orca calls
# the window's text box a text ("texto"), a web page's an entry
# ("entrada"): `field_role`.
field_role=texto
expect_field() {
    expect "$1 $field_role" && { [ -z "${2:-}" ] || expect "$2"; }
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

# --- Scenes every front end has ------------------------------------------------------------

# What Orca says as the focus goes from a radio button into a field where
# it changes its own mode (on a web page, "Modo foco"), or nothing.
focus_mode_words=""
expect_focus_mode() {
    [ -z "$focus_mode_words" ] || expect "$focus_mode_words"
}

# Round after round of Tab: the currency radio buttons, the money handed
# over, the price, the change, the kind of change, the change in pesetas.
# Each control says its name, role and text once, nothing before them;
# the group of a radio button is said once.
tab_rounds() {
    local n
    for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
        step "Tab $n" key Tab
        case $((n % 6)) in
        1)
            expect "Moneda" && expect "Euros" && expect "seleccionado botón de radio"
            expect_count "Moneda" 1
            ;;
        2) expect_field "¿Cuanto entregas?, en euros" && expect_focus_mode ;;
        3) expect_field "¿Cuanto cuesta tu compra?, en euros" ;;
        4) expect_field "Te devuelven, en euros" ;;
        5)
            expect "La vuelta" && expect "Monedas y billetes"
            expect_count "La vuelta" 1
            ;;
        0) expect_field "Que son, en pesetas" && expect_focus_mode ;;
        esac
        expect_not "Selección eliminada"
    done
}

# A price that makes the money short, then the money handed over, at a
# pupil's pace: 0,4 s a key. Each key is echoed as typed; the first digit
# already makes the money short, and the warning is heard once the typing
# pauses, after the last echo.
first_purchase() {
    local word
    step "Tab 3 times into the price"
    keys_heard Tab Tab Tab
    expect_field "¿Cuanto cuesta tu compra?, en euros"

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
}
