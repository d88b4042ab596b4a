#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The history across runs in a real X session: colours typed in the value-entry dialog, picked
# from a captured window and copied are there, newest first, after the program has ended and
# when it starts again; the Colours window shows them.
# Usage (inside xvfb-run): history.sh PATH_TO_PRISMAL [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
shots=${2:-}

scratch=$(mktemp -d)
export XDG_STATE_HOME=$scratch/state XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
xterm -geometry 60x20+560+300 -bg '#0AC805' -fg '#0AC805' -title capture-me -e sleep 300 &
XTERM_PID=$!
trap 'kill "$XTERM_PID" 2>/dev/null || true; stop_all; rm -rf "$scratch"' EXIT
XTERM=$(visible_window '^capture-me$') || fail "the xterm did not appear"

wait_for_exit() {
    for _ in $(seq 100); do
        kill -0 "$PRISMAL_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PRISMAL_PID" 2>/dev/null && fail "prismal did not end"
    wait "$PRISMAL_PID" || fail "prismal exited with an error"
    PRISMAL_PID=
}

# enter_hex RR GG BB: a double-click on the HEX red field opens the value entry in HEX.
enter_hex() {
    xdotool windowactivate --sync "$MAIN_WINDOW" >/dev/null 2>&1 || true
    move_to Prismal "Hex red"
    xdotool click --repeat 2 --delay 60 1
    local dialog
    dialog=$(visible_window '^HEX$') || fail "the value entry did not open"
    # Its button has the focus; the fields follow it in the tab order.
    press_key_on "$dialog" Tab || fail "the value entry did not get the focus"
    xdotool type --delay 40 "$1"
    xdotool key Tab
    xdotool type --delay 40 "$2"
    xdotool key Tab
    xdotool type --delay 40 "$3"
    xdotool key Return
    MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not come back"
}

history_now() { "$1" --history 2>&1; }

start_window_manager
start_prismal "$1"
wait_focused "$MAIN_WINDOW" || session_fail "the main window did not get the focus"
enter_hex 33 66 99

# Picked from the captured xterm, as the picker test does it.
click_named Prismal "From Screen"
PICKER=$(visible_window '^Active Window Color Conversion$') || fail "the picker did not open"
click_named "Active Window Color Conversion" "Grab Active Window"
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Active Window Color Conversion$' >/dev/null 2>&1 || break
    sleep 0.1
done
wait_focused "$XTERM" 4 || session_fail "the xterm did not become the active window"
PICKER=$(visible_window '^Active Window Color Conversion$') ||
    fail "the picker did not come back after the capture"
sleep 0.5
move_to "Active Window Color Conversion" "Captured image" 0.45 0.45
move_to "Active Window Color Conversion" "Captured image"
xdotool click --repeat 2 --delay 60 1
sleep 0.3
click_named "Active Window Color Conversion" "Copy The Selected Color"
MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not come back"

enter_hex FF 80 00
# The picked colour again, through the clipboard: the HEX Copy of it.
enter_hex 0A C8 05
click_named Prismal "Copy HEX"
expect_clipboard "#0AC805"
enter_hex 12 34 56

click_named Prismal Exit
wait_for_exit
expected=$'#123456\n#0AC805\n#FF8000\n#336699'
[[ $(history_now "$1") == "$expected" ]] || fail "after Exit the history is '$(history_now "$1")'"
"$1" --history --json | grep -q '"source": "copied"' || fail "the copy is not in the history"
log "history: typed, picked and copied colours kept in order after Exit"

# Started again: the same history, shown in the Colours window (Ctrl+H) beside a palette that
# GIMP ships, imported from the command line.
tango=/usr/share/gimp/2.0/palettes/Tango.gpl
[[ -f $tango ]] && { "$1" --palette-import "$tango" || fail "the palette was not imported"; }
start_prismal "$1"
wait_focused "$MAIN_WINDOW" || session_fail "the main window did not get the focus"
press_key_on "$MAIN_WINDOW" ctrl+h || fail "the main window lost the focus"
COLOURS=$(visible_window '^Colours$') || fail "Ctrl+H did not open the Colours window"
sleep 0.5
[[ -n $shots ]] && import -window "$COLOURS" "$shots/colours.png"
# Enter on the newest but one makes it the current colour and moves it to the top.
press_key_on "$COLOURS" Down || fail "the Colours window did not get the focus"
xdotool key Return
sleep 0.3
press_key_on "$COLOURS" Escape
xdotool windowactivate --sync "$MAIN_WINDOW" >/dev/null 2>&1 || true
click_named Prismal "Copy HEX"
expect_clipboard "#0AC805"
click_named Prismal Exit
wait_for_exit
expected=$'#0AC805\n#123456\n#FF8000\n#336699'
[[ $(history_now "$1") == "$expected" ]] || fail "after the second run: '$(history_now "$1")'"
log "history: there when started again, and a colour used from the Colours window moved up"
