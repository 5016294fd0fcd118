# Shared by the end-to-end tests: a private Xvfb display, the real program on
# it, and its main window. Source it after defining `fail MESSAGE` and
# setting `work` to the test's scratch folder; the EXIT trap it installs
# stops the program and the display and removes `work`.

xvfb_pid=""
program_pid=""

# Ends process PID: SIGTERM, then SIGKILL if it is still there after five
# seconds, so that no clean-up waits for a process that will not end. A
# child of this shell is reaped; its status is returned.
stop_pid() {
    local pid=$1 tries
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return; }
    for tries in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        # A child that has ended stays a zombie until it is waited for.
        [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = Z ] && break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ] &&
        kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

cleanup() {
    stop_pid "$program_pid"
    stop_pid "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on the first display number from FIRST to LAST that nobody
# uses and exports DISPLAY. An optional third argument sets the screen's
# size (1024x768 without it). Two tests starting at once may both find a
# number free: the one whose server wrote its process id into the
# display's lock file has it, the other's server ends and it tries the
# next number. The server repeats no key: on a loaded machine xdotool may
# hold a key down long enough for a repeat, and the field would get the
# digit twice.
start_private_display() {
    local first=$1 last=$2 size=${3:-1024x768} n
    for n in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -noreset -r -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        timeout 60 bash -c "until [ \"\$(tr -d ' \n' 2>/dev/null </tmp/.X$n-lock)\" = $xvfb_pid ] ||
            ! kill -0 $xvfb_pid 2>/dev/null; do sleep 0.1; done"
        if kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=:$n
            timeout 60 bash -c 'until xdotool getmouselocation >/dev/null 2>&1; do sleep 0.1; done' ||
                fail "Xvfb did not start on $DISPLAY"
            return 0
        fi
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    fail "no free X display number from $first to $last"
}

# Waits until WINDOW is drawn: two pictures of it in a row alike, and more
# than one colour in them.
wait_for_window_drawn() {
    local window=$1 end=$((SECONDS + 60)) last="" now
    while [ "$SECONDS" -lt "$end" ]; do
        now=$(import -window "$window" -depth 8 rgb:- 2>/dev/null | md5sum)
        if [ "$now" = "$last" ] &&
            [ "$(import -window "$window" -format '%k' info: 2>/dev/null)" -gt 1 ]; then
            return 0
        fi
        last=$now
        sleep 0.2
    done
    fail "the window was not drawn"
}

# Starts PROGRAM on the display under the Spanish locale; extra VAR=VALUE
# words go into its environment, and the words after "--" are its
# arguments. Sets `window` to its main window, focused.
start_program() {
    local program=$1
    shift
    local environment=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        environment+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    mkdir -p -m 700 "$work/runtime"
    env LC_ALL=es_ES.UTF-8 XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "${environment[@]}" \
        "$program" "$@" >"$work/out.log" 2>"$work/err.log" &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Trumbel$' | head -n 1)
    [ -n "$window" ] || fail "the main window did not appear"
    timeout 60 xdotool windowfocus --sync "$window" || fail "could not focus the main window"
}

# Ends the program with SIGTERM and checks it ended with status 0.
stop_program() {
    stop_pid "$program_pid"
    local status=$?
    program_pid=""
    [ "$status" = 0 ] || fail "SIGTERM ended the program with status $status"
}
