#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's resident memory with the pick overlay open over two 3840 x 2160 monitors
# (RandR monitors side by side on one 7680 x 2160 Xvfb screen, with openbox): idle with the
# main window, then with the overlay open from Ctrl+Shift+P, then after the pointer has swept
# both monitors with the loupe. Goal: at most idle + the two monitors' images (2 x 31.6 MiB) +
# 40 MiB.
#
#   bench/pick_memory.sh [BUILD_DIR]    (default: build; RUNS=3)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-3}
prismal=$build/src/startup/prismal
[[ -x $prismal ]] || {
    echo "pick_memory.sh: $prismal is missing: cmake --preset default && cmake --build build" >&2
    exit 2
}
if [[ -z ${PICK_MEMORY_IN_X:-} ]]; then
    exec dbus-run-session -- xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 7680x2160x24 -noreset" \
        env PICK_MEMORY_IN_X=1 RUNS="$runs" "$0" "$build"
fi
source "$here/../tests/e2e/x11session.sh"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'stop_all; rm -rf "$work"' EXIT
xrandr --setmonitor LEFT 3840/1000x2160/560+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 3840/1000x2160/560+3840+0 none >/dev/null
start_window_manager
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
overlays() { { xdotool search --onlyvisible --name '^Pick a Colour$' 2>/dev/null || true; } | wc -l; }
for ((i = 1; i <= runs; ++i)); do
    start_prismal "$prismal"
    wait_focused "$MAIN_WINDOW" || fail "the main window did not get the focus"
    sleep 3
    idle=$(rss_kib "$PRISMAL_PID")
    press_key_on "$MAIN_WINDOW" ctrl+shift+p || fail "the main window lost the focus"
    for _ in $(seq 300); do (($(overlays) == 2)) && break; sleep 0.1; done
    (($(overlays) == 2)) || fail "the overlay did not open on both monitors"
    sleep 2
    open=$(rss_kib "$PRISMAL_PID")
    for x in $(seq 100 97 7600); do xdotool mousemove "$x" $((200 + x / 5)); done
    sleep 1
    used=$(rss_kib "$PRISMAL_PID")
    xdotool key Escape
    echo "$idle $open $used" >>"$work/rss"
    echo "pick_memory.sh: run $i of $runs: idle $idle KiB, overlay open $open KiB," \
        "after the sweep $used KiB" >&2
    kill "$PRISMAL_PID" 2>/dev/null || true
    wait "$PRISMAL_PID" 2>/dev/null || true
    PRISMAL_PID=""
done
echo
sort -n -k3 "$work/rss" | awk '{ i[NR] = $1; o[NR] = $2; u[NR] = $3 } END {
    m = int((NR + 1) / 2)
    images = 2 * 3840 * 2160 * 4 / 1048576
    goal = i[m] / 1024 + images + 40
    printf "VmRSS, median of %d runs: idle %.1f MiB; overlay open %.1f MiB; after the sweep %.1f MiB\n",
        NR, i[m] / 1024, o[m] / 1024, u[m] / 1024
    printf "  goal: at most idle + %.1f MiB of images + 40 MiB = %.1f MiB: %s\n", images, goal,
        (u[m] / 1024 <= goal && o[m] / 1024 <= goal) ? "met" : "MISSED"
}'
