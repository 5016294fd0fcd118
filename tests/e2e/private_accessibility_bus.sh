# Shared by the end-to-end tests that read the accessibility bus: a private
# D-Bus session and the accessibility bus on the private display, as a
# desktop with a screen reader has them. Source it after
# private_display.sh and call start_accessibility_bus once the display
# runs; the EXIT trap it installs stops everything it started, then runs
# the display's cleanup.

dbus_pid=""
launcher_pid=""

# The registry daemon detaches from the launcher: it is found by the private
# runtime folder in its environment.
stop_registry_daemon() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = at-spi2-registr ] || continue
        tr '\0' '\n' <"$environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$work/runtime" &&
            stop_pid "$pid"
    done
}

stop_accessibility_bus() {
    stop_pid "$program_pid"
    program_pid=""
    stop_pid "$launcher_pid"
    launcher_pid=""
    stop_registry_daemon
    stop_pid "$dbus_pid"
    dbus_pid=""
}
trap 'stop_accessibility_bus; cleanup' EXIT

start_accessibility_bus() {
    mkdir -p -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
    # Daemons keep no descriptor of the test's output: the test runner
    # waits for that output to close.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 \
        3>"$work/dbus.address" 4>"$work/dbus.pid" </dev/null >"$work/dbus.log" 2>&1 ||
        fail "dbus-daemon did not start"
    dbus_pid=$(cat "$work/dbus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/dbus.address")
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$work/launcher.log" 2>&1 &
    launcher_pid=$!
    timeout 60 bash -c 'until xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix:; do sleep 0.1; done' ||
        fail "the accessibility bus did not start"
}
