#!/bin/bash
# Start-up to the first painted frame and peak memory of the program against
# a plain Qt window with as many controls, both measured in this one run,
# offscreen and on a private Xvfb display; then keystroke to repainted window.
#   usage: bench/startup/run.sh [build directory]   (default: build)
# The build needs -DTRUMBEL_BUILD_BENCH=ON. Figures vary between machines
# and runs: compare the ratios, not the times.
set -eu
build=${1:-build}
bin=$build/bench/startup
runs=${RUNS:-60}
for tool in hyperfine /usr/bin/time Xvfb jq; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
for exe in trumbel_first_frame minimal_window window_keystroke_bench; do
    [ -x "$bin/$exe" ] || { echo "$bin/$exe is missing: build with -DTRUMBEL_BUILD_BENCH=ON"; exit 1; }
done

work=$(mktemp -d /tmp/trumbel-startup-XXXXXX)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime LC_ALL=es_ES.UTF-8

# Median peak resident set size in kB over 15 runs.
peak_rss() {
    for _ in $(seq 15); do
        /usr/bin/time -v "$1" 2>&1 >/dev/null | awk '/Maximum resident set size/ { print $NF }'
    done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Mean wall and CPU (user + system) time in ms of both programs. hyperfine
# measures one command's runs and then the other's: on a machine whose load
# changes meanwhile, the second would meet another machine. So both are
# measured in rounds of equal runs, which of them goes first swapped every
# round, and the rounds pooled; CPU time is the steadier figure.
measure() {
    local platform=$1 rounds=${ROUNDS:-6}
    local per_round=$(((runs + rounds - 1) / rounds))
    local round commands
    for round in $(seq "$rounds"); do
        commands=("$bin/trumbel_first_frame" "$bin/minimal_window")
        ((round % 2)) || commands=("$bin/minimal_window" "$bin/trumbel_first_frame")
        hyperfine -N --warmup 2 --runs "$per_round" --export-json "$work/$platform.$round.json" \
            "${commands[@]}" >/dev/null 2>>"$work/$platform.log"
    done
    local real_rss minimal_rss
    real_rss=$(peak_rss "$bin/trumbel_first_frame")
    minimal_rss=$(peak_rss "$bin/minimal_window")
    jq -rs --arg real "$bin/trumbel_first_frame" --arg plain "$bin/minimal_window" '
        [.[].results[]] as $all
        | [$real, $plain]
        | map(. as $c | [$all[] | select(.command == $c)]
              | [(map(.mean) | add / length) * 1000, (map(.user + .system) | add / length) * 1000])
        | [.[0][0], .[0][1], .[1][0], .[1][1]] | @tsv' "$work/$platform".*.json |
        LC_ALL=C awk -v p="$platform" -v c="$real_rss" -v d="$minimal_rss" '{
        printf "%-9s %7.1f %7.1f %5.2fx  %7.1f %7.1f %5.2fx  %6.1f %6.1f %5.2fx\n",
               p, $1, $3, $1 / $3, $2, $4, $2 / $4, c / 1024, d / 1024, c / d }'
}

echo "first frame: Trumbel against a plain window of 43 controls (goal: CPU within 1.10x)"
echo "          wall ms (mean)          CPU ms (mean)           peak RSS MB (median)"
printf "%-9s %7s %7s %6s  %7s %7s %6s  %6s %6s %6s\n" platform Trumbel plain ratio Trumbel plain ratio \
    Trumbel plain ratio
QT_QPA_PLATFORM=offscreen measure offscreen

display=""
for n in $(seq 191 240); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -noreset -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb measure xcb-xvfb

echo
echo "keystroke to repainted window, offscreen (goal: median under 1 ms)"
QT_QPA_PLATFORM=offscreen "$bin/window_keystroke_bench" --benchmark_format=console 2>/dev/null |
    grep -E '_(mean|median|stddev) '
