#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The screen picker's capture under Xvfb with openbox:
#  1. the CPU time the real program uses during its five-second capture wait (goal: under
#     50 ms), RUNS times;
#  2. the time from the end of the wait to the picker shown with a 1280 x 1024 capture in its
#     viewer (goal: under 100 ms), by bench_picker capturing a full-screen xterm.
#
#   bench/picker_wait.sh [BUILD_DIR]    (default: build; RUNS=3; PRISMAL=path overrides the
#                                        program, default BUILD_DIR/src/startup/prismal)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-3}
prismal=${PRISMAL:-$build/src/startup/prismal}
bench=$build/bench/bench_picker
for exe in "$prismal" "$bench"; do
    [[ -x $exe ]] || {
        echo "picker_wait.sh: $exe is missing: cmake --preset default && cmake --build build" >&2
        exit 2
    }
done
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 1 || runs > 20)); then
    echo "picker_wait.sh: RUNS must be 1 to 20" >&2
    exit 2
fi

# An X server of our own, then the session helpers of the end-to-end tests.
if [[ -z ${PICKER_WAIT_IN_X:-} ]]; then
    exec dbus-run-session -- "$here/../tests/e2e/with-xvfb.sh" env PICKER_WAIT_IN_X=1 "$0" "$build"
fi
source "$here/../tests/e2e/x11session.sh"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
xterm_pid=""
cleanup() {
    [[ -n $xterm_pid ]] && kill "$xterm_pid" 2>/dev/null || true
    stop_all
    rm -rf "$work"
}
trap cleanup EXIT

# Run time of all of a process's threads, in nanoseconds (the scheduler's own count: the
# 10 ms ticks of /proc/PID/stat are too coarse for this).
run_ns() {
    cat "/proc/$1/task/"*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}
picker_visible() {
    xdotool search --onlyvisible --name '^Active Window Color Conversion$' >/dev/null 2>&1
}

start_window_manager
xterm -fullscreen -bg '#0AC805' -fg '#0AC805' -title capture-me -e sleep 600 &
xterm_pid=$!
XTERM=$(visible_window '^capture-me$') || fail "the xterm did not appear"

: >"$work/wait"
for ((i = 1; i <= runs; ++i)); do
    start_prismal "$prismal"
    xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
    click_named Prismal "From Screen"
    PICKER=$(visible_window '^Active Window Color Conversion$') || fail "the picker did not open"
    sleep 1 # let the program settle after opening the picker
    # The click itself timed: the wait starts with it.
    move_to "Active Window Color Conversion" "Grab Active Window"
    xdotool click 1
    hidden_at=$(date +%s.%N)
    for _ in $(seq 500); do
        picker_visible || break
        sleep 0.01
    done
    picker_visible && fail "the picker did not hide for the capture"
    # Sampled inside the wait only, from 0.2 s to 4.8 s after the click, then scaled to the
    # five seconds; what comes after the wait (the capture itself) is part 2.
    sleep 0.2
    ns0=$(run_ns "$PRISMAL_PID")
    t0=$(date +%s.%N)
    xdotool windowactivate "$XTERM" 2>/dev/null || true
    sleep "$(awk -v h="$hidden_at" -v n="$(date +%s.%N)" 'BEGIN { printf "%.3f", 4.8 - (n - h) }')"
    ns1=$(run_ns "$PRISMAL_PID")
    t1=$(date +%s.%N)
    picker_visible && fail "the picker came back before 4.8 s"
    visible_window '^Active Window Color Conversion$' 100 >/dev/null ||
        fail "the picker did not come back"
    awk -v a="$ns0" -v b="$ns1" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%.3f\n", (b - a) / 1e6 * 5 / (t1 - t0) }' >>"$work/wait"
    kill "$PRISMAL_PID" 2>/dev/null || true
    wait "$PRISMAL_PID" 2>/dev/null || true
    PRISMAL_PID=""
    echo "picker_wait.sh: run $i of $runs: $(tail -n1 "$work/wait") ms of CPU in the wait" >&2
done

echo
sort -g "$work/wait" | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "CPU time during the 5 s capture wait: median %.3f ms (min %.3f, max %.3f) of %d runs; goal < 50 ms: %s\n",
        m, v[1], v[NR], NR, (m < 50) ? "met" : "MISSED"
}'
echo
# The xterm is the active window again once the benchmark's picker hides for each capture.
xdotool windowactivate --sync "$XTERM" 2>/dev/null || true
"$bench" --benchmark_counters_tabular=true
echo "Goal for the time from the end of the wait to the picker shown: < 100 ms."
