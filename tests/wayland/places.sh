#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On sway (run inside wlsession.sh, on a screen with room beside the main window), Print Colour
# and Colours float as the main window does, each beside it and clear of it and of each other:
# neither exactly over the main window (where sway centres every floating window) nor tiled.
# Then, the two closed, the Compose window (too wide to join them) floats beside it too.
#   places.sh PRISMAL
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

# "floating X Y W H [focused]" or "tiled ..." of our window of that title; nothing while it is
# not mapped.
placement() {
    swaymsg -t get_tree | python3 -c '
import json, sys
title, pid = sys.argv[1], int(sys.argv[2])
def find(node):
    if node.get("pid") == pid and node.get("name") == title:
        r = node["rect"]
        kind = "floating" if node["type"] == "floating_con" else "tiled"
        return "%s %d %d %d %d%s" % (kind, r["x"], r["y"], r["width"], r["height"],
                                     " focused" if node.get("focused") else "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
    return ""
print(find(json.load(sys.stdin)))' "$1" "$PRISMAL_PID"
}
DEADLINE=30
# settled TITLE: its placement once it has the focus and has not moved for half a second.
settled() {
    local deadline=$((SECONDS + DEADLINE)) p last=""
    while ((SECONDS < deadline)); do
        p=$(placement "$1")
        if [[ $p == *" focused" && $p == "$last" ]]; then
            echo "${p% focused}"
            return 0
        fi
        last=$p
        sleep 0.5
    done
    return 1
}
keys_to() { # keys_to TITLE wtype-ARGS...: once that window has the focus
    local title=$1
    shift
    swaymsg "[title=\"^$title\$\"] focus" >/dev/null
    settled "$title" >/dev/null || fail "'$title' did not get the focus"
    wtype -s 300 "$@"
}

QT_QPA_PLATFORM=wayland "$prismal" 2>"$L/prismal.log" &
PRISMAL_PID=$!
trap 'kill "$PRISMAL_PID" 2>/dev/null || true' EXIT
deadline=$((SECONDS + DEADLINE))
until [[ -n $(placement Prismal) ]]; do
    ((SECONDS < deadline)) || fail "the main window did not follow the splash"
    wtype -s 300 -k Escape # the splash, which has the focus
    sleep 0.2
done
main=$(settled Prismal) || fail "the main window did not settle"

keys_to Prismal -M ctrl -M shift -k k -m shift -m ctrl
print=$(settled "Print Colour") || fail "Ctrl+Shift+K opened no Print Colour"
keys_to Prismal -M ctrl -k h -m ctrl
colours=$(settled Colours) || fail "Ctrl+H opened no Colours window"
log "main: $main; Print Colour: $print; Colours: $colours"

# Each floats, and no two of the three rectangles meet (the screen has room for all three).
python3 - "$main" "$print" "$colours" <<'PY' || fail "a window is tiled or over another"
import sys
def rect(text):
    kind, x, y, w, h = text.split()
    return kind, int(x), int(y), int(w), int(h)
def meet(a, b):
    return a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]
main, tools = rect(sys.argv[1]), [rect(text) for text in sys.argv[2:]]
for tool in tools:
    if tool[0] != "floating":
        sys.exit("tiled: %s" % (tool,))
    if meet(tool, main):
        sys.exit("over the main window: %s" % (tool,))
if meet(tools[0], tools[1]):
    sys.exit("Colours over Print Colour")
PY
log "Print Colour and Colours float beside the main window"

# The Compose window, once the other two are closed as the desktop closes windows.
swaymsg '[title="^Print Colour$"] kill' >/dev/null
swaymsg '[title="^Colours$"] kill' >/dev/null
keys_to Prismal -M ctrl -M shift -k m -m shift -m ctrl
compose=$(settled Compose) || fail "Ctrl+Shift+M opened no Compose window"
log "Compose: $compose"
python3 - "$main" "$compose" <<'PY' || fail "Compose is tiled or over the main window"
import sys
def rect(text):
    kind, x, y, w, h = text.split()
    return kind, int(x), int(y), int(w), int(h)
main, compose = rect(sys.argv[1]), rect(sys.argv[2])
if compose[0] != "floating":
    sys.exit("tiled: %s" % (compose,))
if (main[1] < compose[1] + compose[3] and compose[1] < main[1] + main[3] and
        main[2] < compose[2] + compose[4] and compose[2] < main[2] + main[4]):
    sys.exit("over the main window: %s" % (compose,))
PY
log "Compose floats beside the main window"
