#!/bin/bash
# The toolkit's own command-line options must not act on the real program:
# started with them, its window looks and sits exactly as without them.
#   usage: toolkit_options_test.sh <path of the trumbel executable>
set -u
program=$1
for tool in Xvfb xdotool xprop import compare; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-options-XXXXXX)
. "$(dirname "$0")/private_display.sh"

fail() { echo "FAIL: $*"; exit 1; }

# The window's picture, place and size, and the class the desktop groups it by.
describe_window() {
    wait_for_window_drawn "$window"
    import -window root -crop "$(xdotool getwindowgeometry "$window" |
        sed -n 's/.*Geometry: \([0-9x]*\).*/\1/p')+0+0" +repage "$work/$1.png"
    { xdotool getwindowgeometry "$window"; xprop -id "$window" WM_CLASS; } |
        grep -v '^Window' >"$work/$1.txt"
}

start_private_display 271 300
start_program "$program"
describe_window plain
stop_program

printf '* { background: red; color: yellow; }\n' >"$work/style.qss"
start_program "$program" -- -reverse -stylesheet "$work/style.qss" -qwindowtitle Otro \
    -qwindowgeometry 300x200+50+60 -name otro -title Otro -geometry 300x200+50+60 \
    -platform offscreen -style fusion
describe_window options
diff "$work/plain.txt" "$work/options.txt" || fail "the options moved, resized or renamed the window"
[ "$(compare -metric AE "$work/plain.png" "$work/options.png" null: 2>&1)" = 0 ] ||
    fail "the options changed what the window shows"
stop_program
echo "PASS"
