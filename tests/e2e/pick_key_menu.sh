#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The pick key from the main window, in a real X session: "Start the Pick Key with the Desktop"
# writes the autostart entry and starts the pick key; "Pick Key…" takes a new key, which the
# running pick key holds from then on (the old one no longer); unchecking removes the entry and
# stops the pick key.
# Usage (inside with-xvfb.sh): pick_key_menu.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
prismal=$1
export XDG_CONFIG_HOME=$SESSION_DIR/config XDG_STATE_HOME=$SESSION_DIR/state
export XDG_DATA_HOME=$SESSION_DIR/data
ENTRY=$XDG_CONFIG_HOME/autostart/example.larkwell.Prismal.PickKey.desktop
LOCK=$XDG_RUNTIME_DIR/prismal/pick-key-x11-${DISPLAY//[^A-Za-z0-9_-]/-}.lock
listener() { [[ -s $LOCK ]] && pid=$(head -n1 "$LOCK") && kill -0 "$pid" 2>/dev/null && echo "$pid"; }
cleanup() {
    local pid
    pid=$(listener || true)
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    stop_all
}
trap cleanup EXIT
start_window_manager
start_prismal "$prismal"

# swatch_entry UPS: the swatch's context menu by the keyboard, the entry UPS from its end.
swatch_entry() {
    click_named Prismal "Current colour"
    xdotool mousemove 5 5
    press_key_on "$MAIN_WINDOW" Menu || session_fail "the main window lost the focus"
    sleep 0.5
    # The first entry's submenu may have opened (the menu opens under the pointer): Left closes
    # only a submenu.
    xdotool key Left
    sleep 0.2
    for _ in $(seq "$1"); do xdotool key Up; done
    xdotool key Return
}

wait_for() { # wait_for WHAT COMMAND...
    local what=$1
    shift
    for _ in $(seq $((SESSION_DEADLINE * 10))); do "$@" && return 0; sleep 0.1; done
    fail "$what"
}

swatch_entry 2
wait_for "checking the item wrote no autostart entry" test -f "$ENTRY"
grep -qx "Exec=$prismal --pick-key" "$ENTRY" || fail "the entry runs $(grep Exec "$ENTRY")"
wait_for "checking the item started no pick key" listener >/dev/null
first=$(listener)
log "pick_key_menu: the check item wrote the entry and started the pick key"

# A new key from "Pick Key…": the listener starts afresh with it (the same process).
swatch_entry 1
DIALOG=$(visible_window '^Pick Key$') || fail "Pick Key… opened no dialog"
press_key_on "$DIALOG" ctrl+alt+k || session_fail "the dialog did not get the focus"
sleep 1.5 # the key edit ends its recording after a second
click_named "Pick Key" OK
wait_for "the dialog stayed open" bash -c "! xdotool search --onlyvisible --name '^Pick Key\$' >/dev/null"
grep -qx "key=Ctrl+Alt+K" "$XDG_CONFIG_HOME/prismal/prismal.conf" ||
    fail "the settings hold: $(cat "$XDG_CONFIG_HOME/prismal/prismal.conf")"
sleep 0.5
[[ $(listener) == "$first" ]] || fail "the pick key did not start afresh in its own process"
xdotool key super+shift+p
sleep 1
xdotool search --onlyvisible --name '^Pick a Colour$' >/dev/null && fail "the old key still picks"
xdotool key ctrl+alt+k
OVERLAY=$(visible_window '^Pick a Colour$') || fail "the new key opened no overlay"
press_key_on "$OVERLAY" Escape || session_fail "the overlay did not get the focus"
log "pick_key_menu: Pick Key… moved the pick key to Ctrl+Alt+K"

# Unchecked: the entry goes, and the pick key stops.
wait_for "the cancelled overlay stayed" bash -c "! xdotool search --onlyvisible --name '^Pick a Colour\$' >/dev/null"
swatch_entry 2
wait_for "unchecking left the entry" test ! -e "$ENTRY"
wait_for "unchecking left the pick key running" bash -c "! kill -0 $first 2>/dev/null"
log "pick_key_menu: unchecking removed the entry and stopped the pick key"
end_prismal
