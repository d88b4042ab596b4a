#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The screen picker in a real X session: capture a foreign window of a known colour, hover and
# double-click it in the viewer, hand the colour to the main window and copy its HEX summary.
# Usage (inside xvfb-run): picker.sh PATH_TO_PRISMAL [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
picker="Active Window Color Conversion"
shots=${2:-}

start_window_manager

# The window to capture: one colour all over, nothing written in it, clear of the picker.
xterm -geometry 60x20+560+300 -bg '#0AC805' -fg '#0AC805' -title capture-me -e sleep 300 &
XTERM_PID=$!
trap 'kill "$XTERM_PID" 2>/dev/null || true; stop_all' EXIT
XTERM=$(visible_window '^capture-me$') || fail "the xterm did not appear"

start_prismal "$1"
wait_focused "$MAIN_WINDOW" || session_fail "the main window did not get the focus"

click_named Prismal "From Screen"
PICKER=$(visible_window '^Active Window Color Conversion$') || fail "the picker did not open"
xdotool search --onlyvisible --name '^Prismal$' >/dev/null 2>&1 && fail "the main window stayed"

click_named "$picker" "Grab Active Window"
started=$SECONDS
# The picker hides for the wait: bring the window to be captured to the front meanwhile.
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Active Window Color Conversion$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Active Window Color Conversion$' >/dev/null 2>&1 &&
    fail "the picker did not hide for the capture"
wait_focused "$XTERM" 4 || session_fail "the xterm did not become the active window"
PICKER=$(visible_window '^Active Window Color Conversion$') ||
    fail "the picker did not come back after the capture"
((SECONDS - started >= 3)) || fail "the picker came back before the wait was over"
sleep 0.5
[[ -n $shots ]] && import -window "$PICKER" "$shots/picker-captured.png"

# Hover over the middle of the captured image in the viewer, then double-click there.
move_to "$picker" "Captured image" 0.45 0.45
move_to "$picker" "Captured image"
xdotool click --repeat 2 --delay 60 1
sleep 0.3
[[ -n $shots ]] && import -window "$PICKER" "$shots/picker-picked.png"

click_named "$picker" "Copy The Selected Color"
MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not come back"
visible_window '^Active Window Color Conversion$' 5 >/dev/null && fail "the picker stayed open"

click_named Prismal "Copy HEX"
expect_clipboard "#0AC805"
end_prismal
log "picker: the captured window's colour reached the main window"
