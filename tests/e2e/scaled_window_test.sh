#!/bin/bash
# The real program on a private Xvfb display at 100 %, 125 % and 200 %
# (QT_SCALE_FACTOR, as a desktop set to that scale gives it): the client
# area grows with the scale, and in real screen pixels the panel's bevel
# and the field's sunken edge lie on the controls' outermost pixels. The
# screenshots, and 4x zooms of a field's edge, a panel's corner and a
# group box's caption, are kept in the folder given, to be looked at.
#   usage: scaled_window_test.sh <trumbel executable> <folder for the pictures>
set -u
program=$1
shots=$2
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-scaled-XXXXXX)
. "$(dirname "$0")/private_display.sh"
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$shots"

start_private_display 191 240 2048x1536

# The screen pixel holding the centre of logical pixel (x, y) at scale s.
device() { awk -v v="$1" -v s="$2" 'BEGIN { printf "%d", int((v + 0.5) * s) }'; }
# "r,g,b" of that pixel in the screenshot.
pixel_at() {
    convert "$1" -crop "1x1+$(device "$2" "$4")+$(device "$3" "$4")" +repage -depth 8 txt:- |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
# Cuts the logical region (x y w h) out of the screenshot and zooms it 4x,
# each screen pixel a 4x4 block.
zoom() {
    local shot=$1 s=$2 x=$3 y=$4 w=$5 h=$6 out=$7
    local dw dh
    dw=$(awk -v v="$w" -v s="$s" 'BEGIN { printf "%d", v * s }')
    dh=$(awk -v v="$h" -v s="$s" 'BEGIN { printf "%d", v * s }')
    convert "$shot" -crop "${dw}x${dh}+$(device "$x" "$s")+$(device "$y" "$s")" +repage \
        -sample 400% "$out"
}

for percent in 100 125 200; do
    scale=$(awk -v p="$percent" 'BEGIN { printf "%.2f", p / 100 }')
    start_program "$program" QT_SCALE_FACTOR="$scale"
    wait_for_window_drawn "$window"
    shot="$shots/window-$percent.png"
    import -window "$window" "$shot"

    eval "$(xdotool getwindowgeometry --shell "$window")"
    want_w=$(awk -v s="$scale" 'BEGIN { printf "%d", 724 * s + 0.5 }')
    want_h=$(awk -v s="$scale" 'BEGIN { printf "%d", 529 * s }')
    [ "$WIDTH" = "$want_w" ] && [ $((HEIGHT - want_h)) -le 1 ] && [ "$HEIGHT" -ge "$want_h" ] ||
        fail "$percent %: window of ${WIDTH}x$HEIGHT, expected ${want_w}x$want_h"

    # Logical window pixels and what must be there: Panel2 (5, 8, 268 x 65)
    # and CurrencyEdit1 (456, 344, 257 x 49).
    while read -r x y colour what; do
        got=$(pixel_at "$shot" "$x" "$y" "$scale")
        [ "$got" = "$colour" ] || fail "$percent %: $what at ($x, $y) is ($got), expected ($colour)"
    done <<'PROBES'
5 40 255,255,255 the panel's left bevel
272 40 128,128,128 the panel's right bevel
150 72 128,128,128 the panel's bottom bevel
271 40 212,208,200 the face inside the panel's bevel
456 368 128,128,128 the field's outer left edge
457 368 64,64,64 the field's inner left edge
712 368 255,255,255 the field's outer right edge
711 368 212,208,200 the field's inner right edge
PROBES

    zoom "$shot" "$scale" 448 336 24 24 "$shots/field-edge-$percent.png"
    zoom "$shot" "$scale" 254 54 24 24 "$shots/panel-corner-$percent.png"
    zoom "$shot" "$scale" 20 434 64 24 "$shots/group-caption-$percent.png"

    kill -TERM "$program_pid"
    wait "$program_pid"
    program_pid=""
done
echo "PASS: screenshots in $shots"
