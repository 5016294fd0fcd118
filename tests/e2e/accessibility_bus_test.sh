#!/bin/bash
# The real program on a private Xvfb display with the accessibility bus a
# screen reader reads, driven with real X input: what the bus gives of the
# window and which events a listener receives (accessibility_bus_test.py).
#   usage: accessibility_bus_test.sh <trumbel executable> <folder for the transcripts>
set -u
program=$1
transcripts=$2
for tool in Xvfb xdotool xprop dbus-daemon /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }

work=$(mktemp -d /tmp/trumbel-a11y-XXXXXX)
fail() { echo "FAIL: $*"; cat "$work/err.log" 2>/dev/null; exit 1; }
. "$(dirname "$0")/private_display.sh"
. "$(dirname "$0")/private_accessibility_bus.sh"

start_private_display 191 240
start_accessibility_bus
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

mkdir -p "$transcripts"
/usr/bin/python3 "$(dirname "$0")/accessibility_bus_test.py" "$window" "$transcripts" ||
    fail "the accessibility bus gave something else (see above)"
echo "PASS"
