#!/bin/bash
# Types into the pesetas field of the real program with real X input on a
# private Xvfb display, then checks what reached the frame's error box.
#   usage: type_into_field.sh <path of the tests' build of trumbel>
set -u
program=$1
for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-e2e-XXXXXX)
. "$(dirname "$0")/private_display.sh"

fail() { echo "FAIL: $*"; echo "--- boxes:"; cat "$work/boxes.log" 2>/dev/null; exit 1; }

start_private_display 97 140
start_program "$program" TRUMBEL_MESSAGE_LOG="$work/boxes.log"

# CurrencyEdit1, the change in euros, as it is on the screen.
origin=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r wx wy <<<"$origin"
change_field() { import -window root -crop "257x49+$((wx + 456))+$((wy + 344))" +repage "$work/$1.png"; }
same_picture() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }

change_field before
# The pesetas field has the first focus and takes one decimal: "." types
# the decimal separator, the second decimal and the "x" are refused, and
# Enter converts the pesetas into the change.
xdotool type --delay 100 '1234.59x'
xdotool key --delay 100 Return
for _ in $(seq 600); do
    change_field dot
    same_picture before dot || break
    sleep 0.1
done
same_picture before dot && fail "Enter in the pesetas field changed nothing"

# The same amount typed with the decimal comma; then "+5" with its 5
# deleted (deleting is not checked), and Tab cannot leave the field.
xdotool key --delay 100 ctrl+a
xdotool type --delay 100 '1234,5'
xdotool key --delay 100 Return ctrl+a 5 Home plus End BackSpace Tab

expected="'+' is not a valid floating point value."
timeout 60 bash -c "until grep -qF \"$expected\" '$work/boxes.log' 2>/dev/null; do sleep 0.1; done" ||
    fail "no error box for the unreadable text"
[ "$(head -n 1 "$work/boxes.log")" = "[trumbel] 0x10" ] || fail "wrong caption or style"
change_field comma
same_picture dot comma || fail "'1234.5' and '1234,5' gave different changes"

# The field kept the focus with "+" selected: a digit replaces it and
# leaving works now. Back in the field (everything selected), "+" again
# cannot leave: its box is the second, so nothing in between raised one.
xdotool type --delay 100 '7'
xdotool key --delay 100 Tab shift+Tab 5 Home plus End BackSpace Tab
timeout 60 bash -c "until [ \$(grep -c '^--\$' '$work/boxes.log') = 2 ]; do sleep 0.1; done" ||
    fail "expected a second error box"
[ "$(grep -cF "$expected" "$work/boxes.log")" = 2 ] || fail "unexpected error box"

kill -TERM "$program_pid"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = 0 ] || fail "SIGTERM ended the program with status $status"
# Every error above was reported by the field's own guard.
grep -q "backstop reached" "$work/err.log" && fail "an error reached the application's backstop"
echo "PASS"
