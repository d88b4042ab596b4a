#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Picking by the keys in a real X session: capture a window that shows one 1-pixel line of a
# colour one step from its background, walk the viewer's read point onto the line with the
# arrow keys (Shift for ten), pick it with Enter, and hand it to the main window. The window
# (linewindow) shows 200 x 120 pixels of #0AC805 with row 37 in #0BC805.
# Usage (inside xvfb-run): picker_keys.sh PATH_TO_PRISMAL PATH_TO_LINEWINDOW [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
picker="Active Window Color Conversion"
linewindow=$2 shots=${3:-}

start_window_manager
"$linewindow" line-me >/dev/null 2>&1 &
LINE_PID=$!
trap 'kill "$LINE_PID" 2>/dev/null || true; stop_all' EXIT
SHOWN=$(visible_window '^line-me$') || fail "the test window did not appear"
line=37

start_prismal "$1"
xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
click_named Prismal "From Screen"
PICKER=$(visible_window '^Active Window Color Conversion$') || fail "the picker did not open"
click_named "$picker" "Grab Active Window"
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Active Window Color Conversion$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool windowactivate --sync "$SHOWN"

PICKER=$(visible_window '^Active Window Color Conversion$') ||
    fail "the picker did not come back after the capture"
sleep 0.5

# Focus the viewer by a click on its background, right of and below the 200 x 120 image, where
# the pointer reads no pixel of it; then only keys.
click_named "$picker" "Captured image" 0.85 0.85
xdotool key --delay 40 Home Prior
xdotool key --delay 40 shift+Down shift+Down shift+Down
for _ in $(seq $((line - 30))); do xdotool key --delay 40 Down; done
xdotool key --delay 40 shift+Right Right Right
sleep 0.3
[[ -n $shots ]] && import -window "$PICKER" "$shots/picker-keys.png"
xdotool key Return
sleep 0.3

click_named "$picker" "Copy The Selected Color"
MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not come back"
click_named Prismal "Copy HEX"
expect_clipboard "#0BC805"
end_prismal
log "picker by keys: the 1-pixel line's colour reached the main window"
