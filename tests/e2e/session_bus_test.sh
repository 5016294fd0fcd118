#!/bin/bash
# Without a session bus from the desktop, the real program starts no bus of
# its own: no daemon stays behind and nothing is written in the home folder.
#   usage: session_bus_test.sh <path of the trumbel executable>
set -u
program=$1
for tool in Xvfb xdotool dbus-launch; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-bus-XXXXXX)
. "$(dirname "$0")/private_display.sh"

fail() { echo "FAIL: $*"; exit 1; }

# Processes whose environment names our private home: what the program
# started, directly or through the bus library.
started_with_our_home() {
    grep -lsz "^HOME=$work/home\$" /proc/[0-9]*/environ | cut -d/ -f3
}

mkdir -p "$work/home"
unset DBUS_SESSION_BUS_ADDRESS
start_private_display 301 330
start_program "$program" HOME="$work/home"
# Whatever starts a bus does so while the program starts up: by the time
# the window is drawn it has.
wait_for_window_drawn "$window"
stop_program

left=$(started_with_our_home)
if [ -n "$left" ]; then
    ps -o pid,args -p "$(echo $left | tr ' ' ,)"
    kill $left 2>/dev/null
    fail "processes left behind"
fi
[ -z "$(ls -A "$work/home")" ] || { find "$work/home"; fail "files written in the home folder"; }
echo "PASS"
