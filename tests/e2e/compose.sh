#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Compose window in a real X session, read over AT-SPI as a screen reader reads it: opened
# by --compose-window, it follows a colour pasted into the main window; the scale is chosen by
# keys, its steps read by name; Enter on a step makes it the current colour (kept in the
# history) and "Add All to Palette…" stores the row under the name typed into its dialog.
# Usage (inside with-xvfb.sh): compose.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
prismal=$1

start_window_manager
trap stop_all EXIT
export XDG_STATE_HOME=$SESSION_DIR/state XDG_DATA_HOME=$SESSION_DIR/data
start_accessibility
"$prismal" --compose-window >/dev/null 2>"$PRISMAL_ERR" &
PRISMAL_PID=$!
COMPOSE=$(visible_window '^Compose$') || fail "--compose-window opened no Compose window"
MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not open with it"

# readable_names: every named control of the program's showing windows.
readable_names() { /usr/bin/python3 "$E2E_HERE/atspi_find.py" "$PRISMAL_PID" --list | cut -f3; }
# wait_name REGEX: until a control's name matches; prints the first that does.
wait_name() {
    local deadline=$((SECONDS + SESSION_DEADLINE)) found
    until found=$(readable_names | grep -E -m1 "$1"); do
        ((SECONDS < deadline)) || fail "no control's name matches '$1': $(readable_names | tr '\n' '|')"
        sleep 0.2
    done
    echo "$found"
}

# The window follows the current colour: a colour pasted into the main window.
printf '#3B82F6' | xclip -selection clipboard
press_key_on "$MAIN_WINDOW" ctrl+shift+v || fail "the main window did not get the focus"
wait_name '^Complementary 1 #3B82F6, base$' >/dev/null

# The rule chooser has the focus: the scale is the second entry from its end.
xdotool windowactivate --sync "$COMPOSE" 2>/dev/null || true
wait_focused "$COMPOSE" || fail "the Compose window did not take the focus"
xdotool key End Up
wait_name '^500 #3B82F6, base, [0-9]+\.[0-9]{2}:1 on white, [0-9]+\.[0-9]{2}:1 on black$' >/dev/null
step50=$(wait_name '^50 #[0-9A-F]{6}, ' | cut -d' ' -f2 | tr -d ,)
[[ $(readable_names | grep -cE '^(50|[1-9]00|950) #[0-9A-F]{6}') == 11 ]] ||
    fail "the scale does not read as eleven named steps: $(readable_names | grep -E '^[0-9]+ #')"

log "step 50 reads $step50"
# Tab from the rule to the first step (the blend's controls are off), Enter takes it.
xdotool key Tab Return
deadline=$((SECONDS + SESSION_DEADLINE))
until readable_names | grep -qx "Base #3B82F6" && "$prismal" --history 2>/dev/null | head -n1 | grep -qx "$step50"; do
    ((SECONDS < deadline)) || fail "Enter on step 50 did not make $step50 the current colour: $("$prismal" --history | head -n3 | tr '\n' ' ')"
    sleep 0.2
done

# Add All to Palette…: its dialog asks for the name.
xdotool key alt+a
dialog=$(visible_window '^Add All to Palette$') || fail "Add All to Palette… asked for no name"
wait_focused "$dialog" || fail "the name dialog did not take the focus"
xdotool key ctrl+a && xdotool type --delay 20 "Brand blue" && xdotool key Return
wait_name '^The 11 colours were stored as the palette "Brand blue"\.$' >/dev/null
"$prismal" --palettes | grep -qx 'Brand blue' || fail "no palette 'Brand blue': $("$prismal" --palettes)"

wait_focused "$COMPOSE" || fail "the Compose window did not get the focus back"
xdotool key Escape
end_prismal
log "compose: all checks passed"
