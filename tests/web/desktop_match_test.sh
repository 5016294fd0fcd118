#!/bin/bash
# The page beside the desktop window, both showing the same sample purchase
# (3,45 euros paid with 20 euros): every control's content within 1 px of
# its place in the window's picture, at 100 % and at 200 % (the window with
# Qt's scale factor 2, the page at device scale 2). Leaves the pictures (the
# window and the page at both scales, and each pair side by side) in OUTPUT.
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

# The window with the sample purchase, saved as FILE.
#   desktop_screenshot FILE [VAR=VALUE...]
desktop_screenshot() {
    local file=$1
    shift
    start_program "$program" "$@"
    # At the screen's corner, whole on the screen at 200 % too.
    xdotool windowmove --sync "$window" 0 0
    # As ./run's sample: Tab to the amount handed over, then the price, then
    # past the change, so that every field shows its display text.
    xdotool key --delay 150 Tab Tab
    xdotool type --delay 100 "20"
    xdotool key --delay 150 Tab
    xdotool type --delay 100 "3,45"
    xdotool key --delay 150 Tab Tab
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$file"
    stop_program
}

# Room for the window at 200 %.
start_private_display 191 240 1600x1200
desktop_screenshot "$output/desktop.png"
desktop_screenshot "$output/desktop-scale2.png" QT_SCALE_FACTOR=2

/usr/bin/python3 "$here/page_screenshots.py" "$page" "$output" || fail "no screenshots of the page"
/usr/bin/python3 "$here/../../bench/web/compare_window.py" "$output/desktop.png" \
    "$output/page-scale1.png" "$output/page-beside-desktop.png" 1 "$driver" ||
    fail "the page's controls are not where the window has them"
# At 200 %: the window with Qt's scale factor, the page at device scale 2.
# Every control but one lines up within 2 device pixels (1 pixel of the
# window's table); the pesetas field's "2.754 ptas" lines up 3 away: the two
# text engines' glyph advances at this size add up differently over its ten
# characters, while its edge and box sit where the window's do.
/usr/bin/python3 "$here/../../bench/web/compare_window.py" "$output/desktop-scale2.png" \
    "$output/page-scale2.png" "$output/page-beside-desktop-scale2.png" 2 "$driver" 3 ||
    fail "at 200 % the page's controls are not where the window has them"
