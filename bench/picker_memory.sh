#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's resident memory with a 3840 x 2160 capture in its picker, under Xvfb with
# openbox on a screen of that size: idle (the main window), then the picker with a full-screen
# xterm captured, then after the pointer has swept the viewer with the loupe and the wheel has
# panned the capture. Goal: the capture shown costs less than three times the image's 32 MiB
# over the idle figure (held once for the viewer and once on the clipboard; never per paint).
#
#   bench/picker_memory.sh [BUILD_DIR]    (default: build; RUNS=3; PRISMAL=path overrides)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-3}
prismal=${PRISMAL:-$build/src/startup/prismal}
[[ -x $prismal ]] || {
    echo "picker_memory.sh: $prismal is missing: cmake --preset default && cmake --build build" >&2
    exit 2
}
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 1 || runs > 20)); then
    echo "picker_memory.sh: RUNS must be 1 to 20" >&2
    exit 2
fi

if [[ -z ${PICKER_MEMORY_IN_X:-} ]]; then
    exec dbus-run-session -- xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 3840x2160x24" \
        env PICKER_MEMORY_IN_X=1 RUNS="$runs" PRISMAL="$prismal" "$0" "$build"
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

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
hwm_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
picker_visible() {
    xdotool search --onlyvisible --name '^Active Window Color Conversion$' >/dev/null 2>&1
}

start_window_manager
xterm -fullscreen -bg '#0AC805' -fg '#0AC805' -title capture-me -e sleep 600 &
xterm_pid=$!
XTERM=$(visible_window '^capture-me$') || fail "the xterm did not appear"

for ((i = 1; i <= runs; ++i)); do
    start_prismal "$prismal"
    xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
    sleep 3
    idle=$(rss_kib "$PRISMAL_PID")
    click_named Prismal "From Screen"
    PICKER=$(visible_window '^Active Window Color Conversion$') || fail "the picker did not open"
    click_named "Active Window Color Conversion" "Grab Active Window"
    for _ in $(seq 500); do
        picker_visible || break
        sleep 0.01
    done
    xdotool windowactivate "$XTERM" 2>/dev/null || true
    PICKER=$(visible_window '^Active Window Color Conversion$' 150) ||
        fail "the picker did not come back"
    sleep 2
    shown=$(rss_kib "$PRISMAL_PID")
    # The loupe across the viewer, then the wheel down and sideways.
    read -r vx vy < <(point_at "Active Window Color Conversion" "Captured image")
    for d in $(seq -100 5 100); do
        xdotool mousemove $((vx + d)) $((vy + d / 2))
    done
    xdotool click --repeat 20 5 click --repeat 10 7
    sleep 1
    used=$(rss_kib "$PRISMAL_PID")
    peak=$(hwm_kib "$PRISMAL_PID")
    echo "$idle $shown $used $peak" >>"$work/rss"
    echo "picker_memory.sh: run $i of $runs: idle $idle KiB, shown $shown KiB," \
        "after loupe and pan $used KiB, peak $peak KiB" >&2
    kill "$PRISMAL_PID" 2>/dev/null || true
    wait "$PRISMAL_PID" 2>/dev/null || true
    PRISMAL_PID=""
    xdotool windowactivate --sync "$XTERM" 2>/dev/null || true
done

echo
sort -n -k3 "$work/rss" | awk '{ i[NR] = $1; s[NR] = $2; u[NR] = $3; p[NR] = $4 } END {
    m = int((NR + 1) / 2)
    goal = i[m] / 1024 + 96
    printf "VmRSS, median of %d runs (by the figure after the loupe and the pan):\n", NR
    printf "  idle %.1f MiB; capture shown %.1f MiB; after loupe and pan %.1f MiB (peak %.1f MiB)\n",
        i[m] / 1024, s[m] / 1024, u[m] / 1024, p[m] / 1024
    printf "  the capture costs %.1f MiB over idle; goal: under idle + 96 MiB = %.1f MiB: %s\n",
        (u[m] - i[m]) / 1024, goal, (u[m] / 1024 < goal && p[m] / 1024 < goal) ? "met" : "MISSED"
}'
