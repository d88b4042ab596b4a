#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop captured through KWin's own screenshot interface on headless KWin, one output of
# 3840 x 2160: from the call to the image in hand (what the pick overlay waits for before it
# draws), through the same backend the overlay uses. Goal: a median within 300 ms.
#
#   bench/kwin_capture.sh [BUILD_DIR]    (default: build; RUNS=N, 9)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ -z ${KWIN_CAPTURE_INSIDE:-} ]]; then
    build=$(cd "${1:-$here/../build}" && pwd)
    probe=$build/tests/wayland/capture_probe solid=$build/tests/wayland/solidwindow
    [[ -x $probe && -x $solid ]] || {
        echo "kwin_capture.sh: $probe is missing: cmake --preset default && cmake --build build" >&2
        exit 2
    }
    exec env KWIN_CAPTURE_INSIDE=1 RUNS="${RUNS:-9}" "$here/../tests/wayland/wlsession.sh" -- \
        "$here/kwin_capture.sh" "$probe" "$solid"
fi
probe=$1 solid=$2 runs=$RUNS
source "$here/../tests/wayland/plasmasession.sh" "kwin capture bench"
mkdir -p "$XDG_DATA_HOME/applications"
printf '%s\n' '[Desktop Entry]' Type=Application Name=Capture "Exec=$probe" \
    X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2 \
    >"$XDG_DATA_HOME/applications/capture-probe.desktop"
start_kwin 3840 2160
QT_QPA_PLATFORM=wayland "$solid" '#0AC805' capture-me >"$plasma_dir/solid.log" 2>&1 &
plasma_pids+=($!)
wait_for "the window to capture" grep -q READY "$plasma_dir/solid.log"
times=$plasma_dir/times
QT_QPA_PLATFORM=wayland "$probe" '#0AC805' >/dev/null # the first, which builds KWin's service cache
for ((i = 1; i <= runs; ++i)); do
    read -r what width height _ ms < <(QT_QPA_PLATFORM=wayland "$probe" '#0AC805')
    [[ $what == CAPTURED && $width == 3840 && $height == 2160 ]] || fail "run $i: $what $width $height"
    echo "$ms" >>"$times"
done
median=$(sort -g "$times" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
range=$(sort -g "$times" | awk 'NR == 1 { a = $1 } { b = $1 } END { print a "-" b }')
echo
echo "KWin's screenshot interface, 3840 x 2160, call to image, median of $runs runs:"
echo "  $median ms ($range ms); goal <= 300 ms: $( ((${median%.*} <= 300)) && echo met || echo MISSED)"
