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
said=""
step() {
    local name=$1
    shift
    [ $# -gt 0 ] && xdotool "$@"
    wait_for_quiet 15
    said=$(new_speech)
    { echo "## $name"; echo "$said"; echo; } >>"$transcript"
}

# Expects a line of what was just said to contain TEXT.
expect() {
    grep -qF -- "$1" <<<"$said" && return
    echo "FAIL: after \"$current\" Orca did not say \"$1\"; it said:"
    sed 's/^/    /' <<<"$said"
    failed=1
}

# What waits for the fields to report their focus before their text: noted
# in the transcript, not failed on.
known_gap() {
    grep -qF -- "$1" <<<"$said" && echo "NOTE: \"$current\" now says \"$1\" (known gap closed?)"
    echo "(not yet said: \"$1\")" >>"$transcript"
}

start_private_display 241 290
start_accessibility_bus
start_screen_reader
step "Orca starts"

current="the program starts"
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xdotool windowactivate --sync "$window" 2>/dev/null
step "$current"
expect "Trumbel"

for n in 1 2 3 4 5 6; do
    current="Tab $n"
    step "$current" key Tab
done

current="type a price of 12,99 euros"
step "$current" type --delay 400 '12,99'

current="Tab into the money handed over"
step "$current" key Tab

current="type 20 euros handed over"
step "$current" type --delay 400 '20'

current="Tab out of the money handed over"
step "$current" key Tab

stop_program
echo "--- transcript ($transcript):"
cat "$transcript"
[ "$failed" = 0 ] || fail "Orca said something else (see above)"
echo "PASS"
