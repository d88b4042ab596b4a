#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The app id of Prismal's windows on a Wayland desktop, as the compositor holds it (sway's tree),
# run inside wlsession.sh: the desktop file's name, by which the desktop finds the launcher and
# the icon of the running window. The splash and the main window both carry it.
#   appid.sh PRISMAL
set -euo pipefail
prismal=$1
L=$WLSESSION_DIR/logs
want=example.larkwell.Prismal

log() { echo "wayland: $*" >&2; }
fail() {
    log "FAIL: $*"
    [[ -s $L/prismal.log ]] && { log "--- prismal.log"; tail -n 15 "$L/prismal.log" >&2; }
    exit 1
}

# Prismal's views: "APP_ID<tab>NAME" a line.
views() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        print((node.get("app_id") or "") + "\t" + (node.get("name") or ""))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
wait_view() { # wait_view NAME: the app id of the view of that name, once it is there
    local i line
    for ((i = 0; i < 100; i++)); do
        line=$(views | awk -F '\t' -v name="$1" '$2 == name { print $1; exit }')
        [[ -n $line ]] && { echo "$line"; return 0; }
        sleep 0.1
    done
    return 1
}

QT_QPA_PLATFORM=wayland "$prismal" >"$L/prismal.log" 2>&1 &
splash=$(wait_view prismal) || fail "the splash did not appear: $(views | paste -sd '|' -)"
[[ $splash == "$want" ]] || fail "the splash's app id is '$splash'"
# Escape dismisses the splash once it has the focus; the pause gives it the time to take it.
for _ in 1 2 3; do
    wtype -s 300 -k Escape
    main=$(wait_view Prismal) && break
done
[[ -n ${main:-} ]] || fail "the main window did not appear"
[[ $main == "$want" ]] || fail "the main window's app id is '$main'"
log "app id: $want on the splash and the main window"
