#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The memory of capture-pick-transfer cycles, driven as a user does (xdotool: From Screen, Grab
# Active Window, a sweep of the pointer over the capture with the loupe, a double-click, Copy The
# Selected Color) on the real windows under Xvfb with openbox, capturing an xterm. The windows run
# in bench_picker_soak, whose capture wait is shortened to 50 ms (the program's five seconds would
# make 300 cycles take half an hour); everything else is the program's own.
# Goal: VmRSS after the last cycle within 2 MiB of cycle 25.
#
#   bench/picker_soak.sh [BUILD_DIR]    (default: build; CYCLES=300)
#
# SOAK_PROFILE=FILE runs the windows under heaptrack, writing FILE.zst, and ends them abruptly
# after the last cycle, so that what they still hold counts as leaked: two runs of different
# lengths compared (heaptrack_print -f LONG.zst -d SHORT.zst --print-leaks 1) show what each
# cycle kept, and where.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
cycles=${CYCLES:-300}
soak=$build/bench/bench_picker_soak
[[ -x $soak ]] || { echo "picker_soak.sh: $soak is missing: build the bench targets" >&2; exit 2; }
if ! [[ $cycles =~ ^[0-9]+$ ]] || ((cycles < 25)); then
    echo "picker_soak.sh: CYCLES must be 25 or more" >&2
    exit 2
fi

if [[ -z ${PICKER_SOAK_IN_X:-} ]]; then
    exec dbus-run-session -- xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" \
        env PICKER_SOAK_IN_X=1 CYCLES="$cycles" SOAK_PROFILE="${SOAK_PROFILE:-}" "$0" "$build"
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

start_window_manager
xterm -geometry 100x40+0+0 -bg '#0AC805' -fg '#0AC805' -title capture-me -e sleep 3600 &
xterm_pid=$!
XTERM=$(visible_window '^capture-me$') || fail "the xterm did not appear"

# The controls are found by their accessible names, as the end-to-end tests find them.
start_accessibility
if [[ -n ${SOAK_PROFILE:-} ]]; then
    heaptrack -o "$SOAK_PROFILE" "$soak" --windows >"$work/soak.log" 2>&1 &
else
    "$soak" --windows >"$work/soak.log" 2>&1 &
fi
launcher=$!
MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not appear"
# The windows' own process (under heaptrack, its child), from the window.
PRISMAL_PID=$(xdotool getwindowpid "$MAIN_WINDOW")
picker="Active Window Color Conversion" vx="" vy=""
for ((i = 1; i <= cycles; ++i)); do
    xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
    click_named Prismal "From Screen"
    PICKER=$(visible_window '^Active Window Color Conversion$') || fail "cycle $i: no picker"
    click_named "$picker" "Grab Active Window"
    # The picker hides for the capture, and the window manager hands the focus to the xterm,
    # which is then the active window that is captured.
    sleep 0.3
    PICKER=$(visible_window '^Active Window Color Conversion$') || fail "cycle $i: no return"
    xdotool windowactivate --sync "$PICKER" 2>/dev/null || true
    # The viewer's middle, on the screen: the picker opens where it was each time.
    [[ -n $vx ]] || read -r vx vy < <(point_at "$picker" "Captured image")
    for d in $(seq -60 20 60); do
        xdotool mousemove $((vx + d)) $((vy + d / 2))
    done
    xdotool mousemove "$vx" "$vy" click --repeat 2 --delay 80 1
    click_named "$picker" "Copy The Selected Color"
    MAIN_WINDOW=$(visible_window "^Prismal$") || { cat "$work/soak.log" >&2; kill -0 "$PRISMAL_PID" || echo "(it has exited)" >&2; fail "cycle $i: the main window did not return"; }
    if ((i == 25 || i % 50 == 0 || i == cycles)); then
        echo "$i $(rss_kib "$PRISMAL_PID")" >>"$work/rss"
        echo "picker_soak.sh: cycle $i: VmRSS $(rss_kib "$PRISMAL_PID") KiB" >&2
    fi
done
awk -v cycles="$cycles" '$1 == 25 { first = $2 } $1 == cycles { last = $2 } END {
    printf "VmRSS: cycle 25 %.1f MiB, cycle %d %.1f MiB: %+.2f MiB (%+.0f bytes a cycle); goal within 2 MiB: %s\n",
        first / 1024, cycles, last / 1024, (last - first) / 1024,
        (last - first) * 1024 / (cycles - 25), (last - first < 2048) ? "met" : "MISSED"
}' "$work/rss"
if [[ -n ${SOAK_PROFILE:-} ]]; then
    kill -USR1 "$PRISMAL_PID"
    PRISMAL_PID=
    wait "$launcher" || true
fi
