#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Our windows keep their place in a real X session with openbox: Print Colour and Colours open
# beside the main window (never exactly over it), come back where they were after a pick from
# the screen (Ctrl+Shift+P, then Escape) and where they were left when the program starts again.
# Usage (inside xvfb-run): window_places.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"

scratch=$(mktemp -d)
export XDG_STATE_HOME=$scratch/state XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
trap 'stop_all; rm -rf "$scratch"' EXIT

# place WINDOW: "x,y widthxheight" of the window's client area on the screen.
place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x "," y " " w "x" h}'
}

# open_tools: Print Colour and Colours opened by their keys from the main window; sets PRINT
# and COLOURS.
open_tools() {
    press_key_on "$MAIN_WINDOW" ctrl+shift+k || fail "the main window did not get the focus"
    PRINT=$(visible_window '^Print Colour$') || fail "Ctrl+Shift+K opened no Print Colour"
    xdotool windowactivate "$MAIN_WINDOW" >/dev/null 2>&1 || true
    press_key_on "$MAIN_WINDOW" ctrl+h || fail "the main window did not get the focus back"
    COLOURS=$(visible_window '^Colours$') || fail "Ctrl+H opened no Colours window"
    sleep 0.5
}

# close_all: the tool windows closed as the desktop closes them, then the main window.
close_all() {
    local window
    for window in "$PRINT" "$COLOURS"; do
        press_key_on "$window" alt+F4 || fail "a tool window did not get the focus to close"
        for _ in $(seq 100); do
            xdotool getwindowname "$window" >/dev/null 2>&1 || break
            xwininfo -id "$window" 2>/dev/null | grep -q IsViewable || break
            sleep 0.1
        done
    done
    end_prismal
}

# settled WINDOW: the window's place, once it has stopped moving.
settled() {
    local now last=""
    for _ in $(seq 50); do
        now=$(place "$1")
        [[ $now == "$last" ]] && break
        last=$now
        sleep 0.2
    done
    echo "$now"
}

start_window_manager
start_prismal "$1"
open_tools
main=$(settled "$MAIN_WINDOW")
print=$(settled "$PRINT")
colours=$(settled "$COLOURS")
log "main $main, Print Colour $print, Colours $colours"
for tool in "$print" "$colours"; do
    [[ ${tool%% *} != "${main%% *}" ]] || fail "a window opened exactly over the main window: $tool"
done

# A pick hides every window of ours; cancelled, they come back where they were.
xdotool windowactivate "$MAIN_WINDOW" >/dev/null 2>&1 || true
press_key_on "$MAIN_WINDOW" ctrl+shift+p || fail "the main window did not get the focus to pick"
overlay=$(visible_window '^Pick a Colour$') || fail "Ctrl+Shift+P showed no pick overlay"
press_key_on "$overlay" Escape || fail "the pick overlay did not get the focus"
PRINT=$(visible_window '^Print Colour$') || fail "Print Colour did not come back after the pick"
COLOURS=$(visible_window '^Colours$') || fail "Colours did not come back after the pick"
[[ $(settled "$PRINT") == "$print" ]] ||
    fail "Print Colour came back at $(place "$PRINT"), not at $print"
[[ $(settled "$COLOURS") == "$colours" ]] ||
    fail "Colours came back at $(place "$COLOURS"), not at $colours"
log "both windows back in place after a pick"

# Moved by the user, closed, and the program started again.
xdotool windowmove "$PRINT" 40 60
xdotool windowmove "$COLOURS" 300 120
sleep 0.5
print=$(settled "$PRINT")
colours=$(settled "$COLOURS")
close_all
start_prismal "$1"
open_tools
[[ $(settled "$PRINT") == "$print" ]] ||
    fail "Print Colour opened at $(place "$PRINT") in the next run, not at $print"
[[ $(settled "$COLOURS") == "$colours" ]] ||
    fail "Colours opened at $(place "$COLOURS") in the next run, not at $colours"
log "both windows where they were left, in the next run"
close_all
