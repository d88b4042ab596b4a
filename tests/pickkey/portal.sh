#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The pick key's listener against a stand-in global shortcuts portal on a private session bus:
# the binding it asks for, a press, a press while the pick is open, the desktop's settings
# asked for, and the portal refusing, never answering, closing the session, vanishing, or
# missing (as on sway); the bus going away. Each bus and service is stopped by its PID.
# Usage: portal.sh PATH_TO_PRISMAL_PICK_KEY PATH_TO_FAKESHORTCUTS
set -euo pipefail
listener=$1 fake=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/prismal-portal.XXXXXX")
BUS_PID="" PORTAL_PID="" LISTENER_PID=""
stop() {
    for pid in $LISTENER_PID $PORTAL_PID $BUS_PID; do kill "$pid" 2>/dev/null || true; done
    for pid in $LISTENER_PID $PORTAL_PID $BUS_PID; do wait "$pid" 2>/dev/null || true; done
    LISTENER_PID="" PORTAL_PID="" BUS_PID=""
}
trap 'stop; rm -rf "$WORK"' EXIT
fail() {
    echo "pickkey portal: FAIL: $*" >&2
    [[ -s ${LOG:-/dev/null} ]] && sed 's/^/    listener: /' "$LOG" >&2
    [[ -s ${CALLS:-/dev/null} ]] && sed 's/^/    portal: /' "$CALLS" >&2
    exit 1
}

# The program the listener starts a pick with: it notes how it was started and stays open a
# second, as a pick does.
cat >"$WORK/prismal" <<'SCRIPT'
#!/bin/sh
echo "$* token=${XDG_ACTIVATION_TOKEN:-}" >>"$PICKS"
sleep 1
SCRIPT
chmod +x "$WORK/prismal"
export WAYLAND_DISPLAY=wayland-stand-in XDG_SESSION_TYPE=wayland NO_AT_BRIDGE=1

# start MODE [LISTENER OPTIONS...]: a bus, the stand-in in MODE, and the listener.
start() {
    local mode=$1 dir
    shift
    dir=$(mktemp -d "$WORK/$mode.XXXX")
    mkdir -m 0700 "$dir/run"
    export XDG_RUNTIME_DIR=$dir/run DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
    export PICKS=$dir/picks
    CALLS=$dir/calls LOG=$dir/log
    : >"$CALLS"
    : >"$PICKS"
    dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" 2>/dev/null &
    BUS_PID=$!
    for _ in $(seq 100); do [[ -S $dir/bus ]] && break; sleep 0.05; done
    coproc FAKE { exec /usr/bin/python3 "$fake" "$mode" "$dir"; }
    # Bash forgets a coprocess's variables once it has ended: kept here.
    PORTAL_PID=$FAKE_PID
    local ready=""
    read -r -t 20 ready <&"${FAKE[0]}" || true
    [[ $ready == READY ]] || fail "the stand-in portal did not start ($mode)"
    "$listener" --program "$WORK/prismal" --key Super+Shift+P "$@" 2>"$LOG" &
    LISTENER_PID=$!
}

# said TEXT: waits until the listener said it.
said() {
    for _ in $(seq 200); do
        grep -qF -- "$1" "$LOG" && return 0
        sleep 0.05
    done
    fail "the listener did not say '$1'"
}

# ended STATUS: waits for the listener to end with that status.
ended() {
    local status=0
    for _ in $(seq 200); do kill -0 "$LISTENER_PID" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$LISTENER_PID" 2>/dev/null && fail "the listener did not end"
    wait "$LISTENER_PID" || status=$?
    LISTENER_PID=""
    ((status == $1)) || fail "the listener ended with $status, expected $1"
}

control() {
    dbus-send --session --print-reply --dest=org.example.Control /control "org.example.Control.$1" \
        "${@:2}" >/dev/null
}

picks() { wc -l <"$PICKS"; }

# Bound: the app id registered first, the shortcut as asked, the desktop's key said.
start bind
said "press Shift+Meta+P to pick a colour anywhere on the screen"
[[ $(head -n1 "$CALLS") == "Register example.larkwell.Prismal" ]] ||
    fail "the app id was not registered first"
grep -qx "BindShortcuts pick Pick a colour anywhere on the screen|LOGO+SHIFT+p" "$CALLS" ||
    fail "the shortcut was not asked for as expected"
# One listener per display: a second says so and exits 0.
second=$("$listener" --program "$WORK/prismal" --key Super+Shift+P 2>&1) ||
    fail "a second listener exited with $?"
[[ $second == "prismal: the pick key is already listening (process $LISTENER_PID)." ]] ||
    fail "a second listener said '$second'"
# A press starts one pick, with the desktop's activation token; presses while it is open,
# and another shortcut's, start none.
control Activate string:pick string:token-1
control Activate string:pick string:token-2
control Activate string:other string:
for _ in $(seq 40); do (($(picks) > 0)) && break; sleep 0.05; done
sleep 0.3
[[ $(cat "$PICKS") == "--pick --copy token=token-1" ]] || fail "the picks were: $(cat "$PICKS")"
sleep 1
control Activate string:pick string:
for _ in $(seq 40); do (($(picks) > 1)) && break; sleep 0.05; done
(($(picks) == 2)) || fail "a press after the pick had closed started none"
# The main window's "Pick Key…" on Wayland: the desktop's settings.
kill -USR1 "$LISTENER_PID"
for _ in $(seq 40); do grep -q ConfigureShortcuts "$CALLS" && break; sleep 0.05; done
grep -q ConfigureShortcuts "$CALLS" || fail "SIGUSR1 did not ask for the desktop's settings"
# The desktop closes the session.
control CloseSession
ended 3
said "the desktop ended the pick key's shortcut session"
stop
echo "pickkey portal: bound, pressed, configured, closed"

# The portal vanishes.
start bind
said "press Shift+Meta+P"
control Quit
ended 3
said "the desktop's portal has gone"
stop

# The session bus goes: the session has ended, quietly.
start bind
said "press Shift+Meta+P"
kill "$BUS_PID"
ended 0
stop
echo "pickkey portal: a vanished portal is said; the bus going ends the listener with 0"

# Version 1, no host registry, no key listed (KDE Plasma 5.27): bound all the same, the key the
# desktop's to give; its settings cannot be asked for.
start version1
said "the desktop holds the pick key; press it to pick a colour anywhere on the screen"
grep -q Register "$CALLS" && fail "a portal without the registry was asked to register"
kill -USR1 "$LISTENER_PID"
said "cannot show its settings for the pick key"
kill -TERM "$LISTENER_PID"
ended 0
stop

# Refused, never answering, no global shortcuts at all.
start refuse
ended 3
said "the desktop did not bind the pick key (the key was not accepted on the desktop)"
stop
start silent --portal-wait-ms 2000
ended 3
said "the desktop's shortcut portal did not answer within 2 seconds, so there is no pick key."
stop
start none
ended 3
said "this desktop binds its keys itself and offers no global shortcuts to programs"
stop
echo "pickkey portal: version 1, refused, silent and missing portals each said"
