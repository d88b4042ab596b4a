#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop captured through KWin's own screenshot interface on headless KWin: offered to a
# program whose desktop file names it, the pixels come exactly (a window of #0AC805 found in
# the image, the whole virtual output's size); a program KWin does not offer it to falls back
# to the screenshot portal (here there is none, which the sentence says). At scale 2 the image
# has every device pixel: 1600 x 1200 for the 800 x 600 output.
# Usage (inside wlsession.sh): kwin_capture.sh PATH_TO_CAPTURE_PROBE PATH_TO_SOLIDWINDOW SCALE
set -euo pipefail
probe=$1 solidwindow=$2 scale=$3
source "$(dirname "$0")/plasmasession.sh" "kwin capture"
# KWin reads the desktop files when it is first asked: named before that.
mkdir -p "$XDG_DATA_HOME/applications"
printf '%s\n' '[Desktop Entry]' Type=Application Name=Capture "Exec=$probe" \
    X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2 \
    >"$XDG_DATA_HOME/applications/capture-probe.desktop"
start_kwin 800 600 --scale "$scale"
QT_QPA_PLATFORM=wayland "$solidwindow" '#0AC805' capture-me >"$plasma_dir/solid.log" 2>&1 &
plasma_pids+=($!)
wait_for "the window to capture" grep -q READY "$plasma_dir/solid.log"

read -r what width height found ms < <(QT_QPA_PLATFORM=wayland "$probe" '#0AC805' 2>"$plasma_dir/probe.log")
[[ $what == CAPTURED ]] || fail "KWin's capture came to: $what $width $height $found"
[[ "$width x $height" == "$((800 * scale)) x $((600 * scale))" ]] ||
    fail "the capture at scale $scale is $width x $height"
((found >= 10000 * scale * scale)) || fail "only $found pixels of the window's colour in the capture"
echo "kwin capture: $width x $height through KWin in $ms ms, the window's colour exact"

# Not offered to this copy (no desktop file names it): the portal's turn, and its sentence.
cp "$probe" "$plasma_dir/unnamed-probe"
said=$(QT_QPA_PLATFORM=wayland "$plasma_dir/unnamed-probe" '#0AC805' 2>>"$plasma_dir/probe.log" || true)
[[ $said == "NOT Nothing was captured: this desktop has no screenshot portal"* ]] ||
    fail "a program KWin did not name got: $said"
echo "kwin capture: not offered, the capture went to the portal"
