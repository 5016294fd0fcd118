#!/bin/bash
# The real program natively on Wayland: a headless sway (run as an
# unprivileged user, as sway refuses root), the program with only
# WAYLAND_DISPLAY to go by, a purchase typed with wtype, and the change it
# shows compared with the same purchase typed on a private Xvfb display.
# Then the window is closed as a desktop closes it (status 0), and a
# compositor or an X server that goes away ends the program with status 1. The screenshot
# of the purchase is kept in the folder given, to be looked at.
#   usage: wayland_test.sh <trumbel executable> <folder for the pictures>
set -u
program=$1
shots=$2
for tool in sway swaymsg wtype grim jq Xvfb xdotool import compare setpriv; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/trumbel-wayland-XXXXXX)
chmod 755 "$work"
. "$(dirname "$0")/private_display.sh"
fail() {
    echo "FAIL: $*"
    echo "--- program:"
    cat "$work/err.log" 2>/dev/null
    # Where a program that did not end is stuck, for the failure's reader.
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        echo "--- the program's threads:"
        timeout 120 gdb -p "$program_pid" -batch -ex "thread apply all bt" 2>/dev/null | grep -E '^(Thread|#)'
    fi
    echo "--- sway:"
    tail -n 20 "$work/sway.log" 2>/dev/null
    exit 1
}
sway_pid=""
trap 'cleanup_sway; cleanup' EXIT
# Ends PID: asked to, and killed if it has not ended within a minute.
end_process() {
    kill "$1" 2>/dev/null || return 0
    timeout 60 bash -c "while kill -0 $1 2>/dev/null; do sleep 0.1; done" || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
cleanup_sway() {
    [ -n "$program_pid" ] && end_process "$program_pid"
    program_pid=""
    [ -n "$sway_pid" ] && end_process "$sway_pid"
    sway_pid=""
}
mkdir -p "$shots"

# --- The compositor ----------------------------------------------------------------------

# Its runtime folder belongs to the user it runs as; the program and the
# tools reach its socket by the socket's full path.
sway_runtime=$work/sway-runtime
mkdir -m 700 "$sway_runtime"
cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1024x768 position 0 0
default_border none
default_floating_border none
for_window [app_id=".*"] floating enable
EOF
chmod 644 "$work/sway.conf"
as_sway_user=()
if [ "$(id -u)" = 0 ]; then
    chown nobody "$sway_runtime"
    as_sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
start_sway() {
    rm -f "$sway_runtime"/wayland-* "$sway_runtime"/sway-ipc.*
    (cd / && exec "${as_sway_user[@]}" env -i PATH=/usr/bin:/bin HOME="$sway_runtime" \
        XDG_RUNTIME_DIR="$sway_runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" >"$work/sway.log" 2>&1) &
    sway_pid=$!
    timeout 60 bash -c "until ls '$sway_runtime'/wayland-* '$sway_runtime'/sway-ipc.*.sock \
        >/dev/null 2>&1; do sleep 0.1; done" || fail "sway did not start"
    socket=$(ls "$sway_runtime"/wayland-[0-9] | head -n 1)
    export SWAYSOCK
    SWAYSOCK=$(ls "$sway_runtime"/sway-ipc.*.sock | head -n 1)
}
# The tools talk to the compositor as any Wayland client does.
on_wayland() { env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$work/runtime" "$@"; }

# --- The program on Wayland --------------------------------------------------------------

mkdir -m 700 "$work/runtime"
start_on_wayland() {
    env -u DISPLAY -u QT_QPA_PLATFORM LC_ALL=es_ES.UTF-8 WAYLAND_DISPLAY="$socket" \
        XDG_RUNTIME_DIR="$work/runtime" "$program" >"$work/out.log" 2>"$work/err.log" &
    program_pid=$!
    for _ in $(seq 600); do
        node=$(swaymsg -t get_tree | jq -c '.. | objects | select(.app_id? == "trumbel")')
        [ -n "$node" ] && [ "$(jq '.visible' <<<"$node")" = true ] && break
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window showed"
        sleep 0.1
    done
    [ -n "$node" ] || fail "no window with the app id trumbel appeared"
}

start_sway
start_on_wayland
[ "$(jq -r '.shell' <<<"$node")" = xdg_shell ] || fail "not a native Wayland window: $node"
[ "$(jq -r '.name' <<<"$node")" = Trumbel ] || fail "title $(jq -r '.name' <<<"$node")"
read -r wx wy < <(jq -r '"\(.rect.x) \(.rect.y)"' <<<"$node")

# CurrencyEdit1, the change in euros, as it is on the screen.
wayland_change() { on_wayland grim -g "$((wx + 456)),$((wy + 344)) 257x49" "$work/$1.png"; }
same_picture() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }

# The first frame: the change field drawn, two pictures of it in a row
# alike and more than one colour in them.
for _ in $(seq 300); do
    wayland_change wayland-before
    [ "$(identify -format '%k' "$work/wayland-before.png" 2>/dev/null || echo 0)" -gt 1 ] &&
        [ -e "$work/wayland-first.png" ] && same_picture wayland-first wayland-before && break
    cp "$work/wayland-before.png" "$work/wayland-first.png"
    sleep 0.2
done
# 1234,59 pesetas typed into the pesetas field, which has the first focus,
# and turned into euros with Enter.
on_wayland wtype -s 400 -d 60 '1234.59' -k Return || fail "wtype could not type"
for _ in $(seq 600); do
    wayland_change wayland-after
    same_picture wayland-before wayland-after || break
    sleep 0.1
done
same_picture wayland-before wayland-after && fail "the purchase typed on Wayland changed nothing"
on_wayland grim "$shots/wayland-purchase.png"

# Closed as the desktop closes a window: the compositor asks it to close.
swaymsg '[app_id="trumbel"] kill' >/dev/null || fail "swaymsg could not close the window"
timeout 60 bash -c "while kill -0 $program_pid 2>/dev/null; do sleep 0.1; done" ||
    fail "the program did not end when its window was closed"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = 0 ] || fail "closing the window ended the program with status $status"
echo "Wayland: native window (xdg_shell, app id trumbel), purchase typed, closed with status 0"

# A compositor that goes away while the window is open: status 1.
start_on_wayland
kill "$sway_pid"
wait "$sway_pid" 2>/dev/null
sway_pid=""
timeout 60 bash -c "while kill -0 $program_pid 2>/dev/null; do sleep 0.1; done" ||
    fail "the program outlived its compositor"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = 1 ] || fail "a lost compositor ended the program with status $status"
echo "Wayland: a lost compositor ends the program with status 1"

# --- The same purchase on X11 ------------------------------------------------------------

start_private_display 241 290
start_program "$program"
origin=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r xx xy <<<"$origin"
x11_change() { import -window root -crop "257x49+$((xx + 456))+$((xy + 344))" +repage "$work/$1.png"; }
x11_change x11-before
xdotool type --delay 100 '1234.59'
xdotool key --delay 100 Return
for _ in $(seq 600); do
    x11_change x11-after
    same_picture x11-before x11-after || break
    sleep 0.1
done
stop_program
same_picture x11-before wayland-before || fail "the empty change differs between X11 and Wayland"
same_picture x11-after wayland-after || fail "the change on Wayland is not the change on X11"
echo "Wayland: the change shown is the one X11 shows; screenshot: $shots/wayland-purchase.png"

# And an X server that goes away: status 1 there too.
start_program "$program"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
timeout 60 bash -c "while kill -0 $program_pid 2>/dev/null; do sleep 0.1; done" ||
    fail "the program outlived its X server"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = 1 ] || fail "a lost X server ended the program with status $status"
echo "X11: a lost X server ends the program with status 1"
echo "PASS"
