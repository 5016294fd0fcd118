#!/bin/bash
# The page beside the desktop window, both showing the same sample purchase
# (3,45 euros paid with 20 euros): every control's content within 1 px of
# its place in the window's picture. Leaves the pictures (the page at scale
# 1 and 2, and both side by side) in OUTPUT.
#   usage: desktop_match_test.sh TRUMBEL PAGE_DRIVER PAGE_FOLDER OUTPUT
set -u
program=$1 driver=$2 page=$3 output=$4
for tool in Xvfb xdotool import convert chromium chromedriver; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
[ -f "$page/index.html" ] || { echo "no web edition at $page (bash scripts/build-web)"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/trumbel-web-match-XXXXXX)
fail() { echo "FAIL: $*"; exit 1; }
. "$here/../e2e/private_display.sh"
mkdir -p "$output"

start_private_display 191 240
start_program "$program"
# As ./run's sample: Tab to the amount handed over, then the price, then
# past the change, so that every field shows its display text.
xdotool key --delay 150 Tab Tab
xdotool type --delay 100 "20"
xdotool key --delay 150 Tab
xdotool type --delay 100 "3,45"
xdotool key --delay 150 Tab Tab
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output/desktop.png"

/usr/bin/python3 "$here/page_screenshots.py" "$page" "$output" || fail "no screenshots of the page"
/usr/bin/python3 "$here/../../bench/web/compare_window.py" "$output/desktop.png" \
    "$output/page-scale1.png" "$output/page-beside-desktop.png" 1 "$driver" ||
    fail "the page's controls are not where the window has them"
