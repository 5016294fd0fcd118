#!/bin/bash
# The program that ships does not react to the variables that the tests'
# build of it obeys. Started with TRUMBEL_TEST_HOOK asking for a failing
# window creation, a failing event and announcements, and with
# TRUMBEL_MESSAGE_LOG naming a file, it shows its window, writes nothing and
# runs until SIGTERM. The tests' build, started the same way, does act on
# them, which shows the variables and the way of looking are the right ones.
#   usage: test_variables_ignored.sh SHIPPED_PROGRAM TEST_BUILD_OF_THE_PROGRAM
set -u
shipped=$1
test_build=$2

work=$(mktemp -d /tmp/trumbel-hooks-XXXXXX)
. "$(dirname "$0")/private_display.sh"

fail() { echo "FAIL: $*"; exit 1; }

start_private_display 241 290
log=$work/boxes.log

start_program "$shipped" TRUMBEL_TEST_HOOK=fail-window-creation,fail-in-event,announce \
    TRUMBEL_MESSAGE_LOG="$log"
# A failing event would have closed the window in the loop's first round,
# before it was drawn.
wait_for_window_drawn "$window"
kill -0 "$program_pid" 2>/dev/null || fail "the shipped program ended by itself"
timeout 60 xdotool search --onlyvisible --name '^Trumbel$' >/dev/null ||
    fail "the shipped program's window closed"
stop_program
[ -e "$log" ] && fail "the shipped program wrote the message log: $(cat "$log")"
[ -s "$work/out.log" ] && fail "the shipped program announced: $(cat "$work/out.log")"
grep -q "backstop reached" "$work/err.log" && fail "the shipped program marked its backstop"

# The tests' build: the failing event's box goes to the log, the window
# closes, and both announcements are made.
mkdir -p -m 700 "$work/runtime"
env LC_ALL=es_ES.UTF-8 XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    TRUMBEL_TEST_HOOK=fail-in-event,announce TRUMBEL_MESSAGE_LOG="$log" \
    timeout 120 "$test_build" >"$work/out.log" 2>"$work/err.log"
status=$?
[ "$status" = 0 ] || fail "the tests' build ended with status $status: $(cat "$work/err.log")"
grep -qF "Floating point overflow." "$log" || fail "the tests' build logged no box"
[ "$(cat "$work/out.log")" = "$(printf 'running\nshut down')" ] ||
    fail "the tests' build announced: $(cat "$work/out.log")"
echo "PASS"
