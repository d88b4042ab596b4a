#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The screen picker's capture through the desktop's screenshot portal: the time from the end of
# the capture wait to the picker shown with a 1920 x 1080 capture in its viewer (goal: under
# 250 ms), by bench_picker as a native Wayland client on the tests' headless Wayland desktop
# (sway, the wlr portal), capturing a full-screen window of one colour.
#
#   bench/picker_portal.sh [BUILD_DIR]   (default: build; RUNS=9 runs, each the mean of 30
#                                         captures; the median is the figure)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-9}
bench=$build/bench/bench_picker
solid=$build/tests/wayland/solidwindow
for exe in "$bench" "$solid"; do
    [[ -x $exe ]] || {
        echo "picker_portal.sh: $exe is missing: cmake --preset default && cmake --build build" >&2
        exit 2
    }
done
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 1 || runs > 30)); then
    echo "picker_portal.sh: RUNS must be 1 to 30" >&2
    exit 2
fi

if [[ -z ${WLSESSION_DIR:-} ]]; then
    exec "$here/../tests/wayland/wlsession.sh" --resolution 1920x1080 -- "$0" "$build"
fi
QT_QPA_PLATFORM=wayland "$solid" '#0AC805' capture-me >"$WLSESSION_DIR/logs/solid.log" 2>&1 &
for _ in $(seq 100); do grep -q READY "$WLSESSION_DIR/logs/solid.log" && break; sleep 0.1; done
QT_QPA_PLATFORM=wayland "$bench" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true
