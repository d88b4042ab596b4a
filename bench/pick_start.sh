#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `prismal --pick` from exec to its overlay mapped, under Xvfb (1920 x 1080) with openbox, beside
# bench_pickfloor (one root grab shown in one full-screen window) measured in the same session.
# mapwatch hears the X server's MapNotify, so no polling rate enters the figures; the runs
# alternate which program goes first. Goal: a median at most 1.3 times the floor's.
#
#   bench/pick_start.sh [BUILD_DIR]    (default: build; RUNS=N, 15)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-15}
prismal=$build/src/startup/prismal floor=$build/bench/bench_pickfloor
mapwatch=$build/bench/mapwatch
for exe in "$prismal" "$floor" "$mapwatch"; do
    [[ -x $exe ]] || {
        echo "pick_start.sh: $exe is missing: cmake --preset default && cmake --build build" >&2
        exit 2
    }
done
if [[ -z ${PICK_START_IN_X:-} ]]; then
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1920x1080x24 -noreset" \
        env PICK_START_IN_X=1 RUNS="$runs" "$0" "$build"
fi
source "$here/../tests/e2e/x11session.sh"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'stop_all; rm -rf "$work"' EXIT
start_window_manager
xterm -fullscreen -bg '#0AC805' -title behind -e sleep 600 &
XTERM_PID=$!
trap 'kill "$XTERM_PID" 2>/dev/null || true; stop_all; rm -rf "$work"' EXIT
visible_window '^behind$' >/dev/null || fail "the xterm did not appear"

# measure NAME COMMAND...: appends the milliseconds from exec to the first window mapped.
measure() {
    local name=$1 line pid ms
    shift
    line=$("$mapwatch" --timeout 30 --hold 1 -- "$@" 2>>"$work/$name.log") || {
        tail -n 20 "$work/$name.log" >&2
        fail "$name mapped no window"
    }
    read -r pid ms _ <<<"$line"
    echo "$ms" >>"$work/$name"
    sleep 0.3
}

measure warmup "$floor"
measure warmup "$prismal" --pick
for ((i = 1; i <= runs; ++i)); do
    if ((i % 2)); then
        measure floor "$floor"
        measure prismal "$prismal" --pick
    else
        measure prismal "$prismal" --pick
        measure floor "$floor"
    fi
done
median() { sort -g "$work/$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -g "$work/$1" | awk 'NR == 1 { a = $1 } { b = $1 } END { print a "-" b }'; }
p=$(median prismal) f=$(median floor)
echo
echo "exec to the first window mapped, 1920 x 1080, medians of $runs runs:"
echo "  prismal --pick  $p ms ($(range prismal) ms)"
echo "  floor           $f ms ($(range floor) ms)"
awk -v p="$p" -v f="$f" 'BEGIN { printf "  ratio %.2fx; goal <= 1.3x: %s\n", p / f, (p / f <= 1.3) ? "met" : "MISSED" }'
