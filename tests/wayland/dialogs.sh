#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a tiling Wayland desktop (sway, run inside wlsession.sh), About and the picker's help float
# at the size they were designed at, as the main window does, rather than being stretched over
# a tile with their content in its corner. Then the program is closed as a user closes it, and
# must end by itself, with status 0 and nothing on stderr (a sanitizer's report included).
#   dialogs.sh PRISMAL
set -euo pipefail
prismal=$1
L=$WLSESSION_DIR/logs

log() { echo "wayland: $*" >&2; }
fail() {
    log "FAIL: $*"
    log "windows: $(swaymsg -t get_tree | grep -o '"name": "[^"]*"' | paste -sd ' ' -)"
    [[ -s $L/prismal.log ]] && { log "--- prismal's stderr"; tail -n 30 "$L/prismal.log" >&2; }
    exit 1
}

# "WIDTHxHEIGHT" of the window of that title if sway floats it, "tiled" if it tiles it, then
# " focused" when it has the keyboard focus; nothing while no such window is mapped.
placement() {
    swaymsg -t get_tree | python3 -c '
import json, sys
title = sys.argv[1]
def find(node):
    if node.get("pid") and node.get("name") == title:
        r = node["rect"]
        where = "%dx%d" % (r["width"], r["height"]) if node["type"] == "floating_con" else "tiled"
        return where + (" focused" if node.get("focused") else "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
    return ""
print(find(json.load(sys.stdin)))' "$1"
}
# Every wait has one deadline in seconds, as the X session's do: a count of looks shrinks on a
# busy machine, where each look takes longer.
DEADLINE=30
# wait_focused TITLE: prints its placement once it is mapped and has the keyboard focus, which
# is when keys sent to the desktop reach it.
wait_focused() {
    local deadline=$((SECONDS + DEADLINE)) p
    while ((SECONDS < deadline)); do
        p=$(placement "$1")
        [[ $p == *" focused" ]] && { echo "${p% focused}"; return 0; }
        sleep 0.1
    done
    return 1
}
wait_gone() { # wait_gone TITLE
    local deadline=$((SECONDS + DEADLINE))
    while ((SECONDS < deadline)); do
        [[ -z $(placement "$1") ]] && return 0
        sleep 0.1
    done
    return 1
}
# keys_to TITLE KEY...: the keys through a fresh virtual keyboard, once that window has the
# focus (wtype's own pause lets the client take the new keyboard's keymap first).
keys_to() {
    local title=$1; shift
    wait_focused "$title" >/dev/null || fail "'$title' did not get the focus"
    wtype -s 300 -d 20 $(printf -- '-k %s ' "$@")
}
tabs() { local i; for ((i = 0; i < $1; i++)); do echo Tab; done; }
expect_float() { # expect_float TITLE WIDTHxHEIGHT
    local p
    p=$(wait_focused "$1") || fail "'$1' did not appear with the focus"
    [[ $p == "$2" ]] || fail "'$1' is $p, expected floating at $2"
    log "'$1' floats at $p"
}

QT_QPA_PLATFORM=wayland "$prismal" 2>"$L/prismal.log" &
PRISMAL_PID=$!

# The splash first (a key dismisses it, as does its own timer), then the main window.
# The key goes only to a focused window of a program that is not the main window: the splash.
focused_client() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def find(node):
    if node.get("pid") and node.get("focused"):
        return node.get("name") or "(untitled)"
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
    return ""
print(find(json.load(sys.stdin)))'
}
deadline=$((SECONDS + DEADLINE))
until [[ -n $(placement Prismal) ]]; do
    ((SECONDS < deadline)) || fail "the main window did not follow the splash"
    splash=$(focused_client)
    [[ -n $splash && $splash != Prismal ]] && wtype -s 300 -k Escape
    sleep 0.1
done
expect_float Prismal 408x463

# "About": 22 Tabs from the first RGB field. Its designed size is 5595 x 1785 twips at
# 15 twips to the pixel.
keys_to Prismal $(tabs 22) space
expect_float "About Prismal" 373x119
keys_to "About Prismal" Return # OK
wait_gone "About Prismal" || fail "About did not close"
expect_float Prismal 408x463

# "From Screen", four stops on from About; the picker's "Help" four stops from its first
# control: 6345 x 3105 twips.
keys_to Prismal $(tabs 4) space
wait_focused "Active Window Color Conversion" >/dev/null || fail "the picker did not open"
keys_to "Active Window Color Conversion" $(tabs 4) space
expect_float "How to use Screen Capture" 423x207
keys_to "How to use Screen Capture" Tab space # OK, after the text: back to the picker
wait_gone "How to use Screen Capture" || fail "the help did not close"
wait_focused "Active Window Color Conversion" >/dev/null || fail "the picker did not come back"

# Closed as the desktop closes windows: the picker brings the main window back, and closing
# that ends the program.
swaymsg '[title="^Active Window Color Conversion$"] kill' >/dev/null
wait_focused Prismal >/dev/null || fail "the main window did not come back"
swaymsg '[title="^Prismal$"] kill' >/dev/null
deadline=$((SECONDS + DEADLINE))
while kill -0 "$PRISMAL_PID" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
kill -0 "$PRISMAL_PID" 2>/dev/null && fail "Prismal did not end when its last window closed"
status=0
wait "$PRISMAL_PID" || status=$?
((status == 0)) || fail "Prismal ended with status $status"
# Nothing warns in normal use (an accessibility bus is absent here on purpose).
grep -qv '^$' "$L/prismal.log" && fail "Prismal wrote to stderr"
log "About and the help float at their designed sizes; Prismal ended cleanly"
