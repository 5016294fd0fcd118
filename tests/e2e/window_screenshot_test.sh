#!/bin/bash
# The real program on a private Xvfb display, driven with real X input: a
# purchase typed into the price and the amount handed over, and regions of
# screenshots compared with what must be on the screen (the shortfall
# warning shown and gone, a count under the right note) instead of whole
# golden pictures.
#   usage: window_screenshot_test.sh <path of the trumbel executable>
set -u
program=$1
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-shot-XXXXXX)
. "$(dirname "$0")/private_display.sh"

fail() {
    echo "FAIL: $*"
    if [ -n "${TRUMBEL_KEEP_SHOTS:-}" ]; then
        cp "$work"/*.png "$TRUMBEL_KEEP_SHOTS"/ 2>/dev/null
        echo "screenshots in $TRUMBEL_KEEP_SHOTS"
    fi
    exit 1
}

start_private_display 141 190
start_program "$program"

# Without a window manager the window has no frame: its client area starts
# at the window's position.
eval "$(xdotool getwindowgeometry --shell "$window")"
wx=$X
wy=$Y

# How many pixels of the window region (x y w h, window coordinates) lie
# within 40 of the colour (r g b) in every channel.
count_colour() {
    local x=$1 y=$2 w=$3 h=$4 r=$5 g=$6 b=$7
    import -window root -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage "$work/region.png"
    convert "$work/region.png" -depth 8 txt:- | awk -v r="$r" -v g="$g" -v b="$b" -F'[(),]+' '
        NR > 1 { dr = $3 - r; dg = $4 - g; db = $5 - b
                 if (dr < 0) dr = -dr; if (dg < 0) dg = -dg; if (db < 0) db = -db
                 if (dr <= 40 && dg <= 40 && db <= 40) n++ }
        END { print n + 0 }'
}

# Waits until the region holds at least (or, with "none", no) pixels of the
# colour; the program paints on its own time after the keys arrive.
expect_colour() {
    local what=$1 min=$2
    shift 2
    local n=0
    for _ in $(seq 600); do
        n=$(count_colour "$@")
        if [ "$min" = none ]; then [ "$n" -eq 0 ] && return 0; else [ "$n" -ge "$min" ] && return 0; fi
        sleep 0.1
    done
    import -window root "$work/screen.png"
    fail "$what: $n pixels of colour ($5,$6,$7) at $1,$2 ${3}x${4}"
}

click_at() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; }

# Regions in window coordinates: the FALTA warning and the count labels
# under the notes of 10, 5 and 20 euros (a count label grows to the right
# from its left edge; one digit stays within 15 pixels).
falta=(223 277 305 37)
euro10=(144 248 15 29)
euro5=(64 248 15 29)
euro20=(240 248 15 29)
red=(255 0 0)
maroon=(128 0 0)

expect_colour "no warning at the start" none "${falta[@]}" "${red[@]}"
expect_colour "the start 0 under the 20-euro note" 20 "${euro20[@]}" "${maroon[@]}"

# The price, CurrencyEdit3, then the amount handed over, CurrencyEdit4,
# clicked inside the panel that holds them.
click_at $((16 + 16 + 128)) $((328 + 40 + 24))
xdotool type --delay 100 '10'
click_at $((16 + 120 + 76)) $((328 + 136 + 16))
xdotool type --delay 100 '2'
expect_colour "FALTA shown while 2 euros do not pay 10" 200 "${falta[@]}" "${red[@]}"

xdotool type --delay 100 '0'
expect_colour "FALTA gone once 20 euros pay 10" none "${falta[@]}" "${red[@]}"
expect_colour "a count under the 10-euro note" 20 "${euro10[@]}" "${maroon[@]}"
expect_colour "no count under the 5-euro note" none "${euro5[@]}" "${maroon[@]}"
expect_colour "no count under the 20-euro note" none "${euro20[@]}" "${maroon[@]}"

# Short again (20 euros for 100), and back: the warning comes and goes.
click_at $((16 + 16 + 128)) $((328 + 40 + 24))
xdotool key --delay 100 ctrl+a
xdotool type --delay 100 '100'
expect_colour "FALTA shown while 20 euros do not pay 100" 200 "${falta[@]}" "${red[@]}"
xdotool key --delay 100 BackSpace BackSpace
xdotool type --delay 100 '5'
expect_colour "FALTA gone once 20 euros pay 15" none "${falta[@]}" "${red[@]}"
expect_colour "a count under the 5-euro note" 20 "${euro5[@]}" "${maroon[@]}"
expect_colour "no count under the 10-euro note" none "${euro10[@]}" "${maroon[@]}"

kill -TERM "$program_pid"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = 0 ] || fail "SIGTERM ended the program with status $status"
echo "PASS"
