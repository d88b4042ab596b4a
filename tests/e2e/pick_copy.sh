#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick --copy in a real X session: the HEX summary stays on the clipboard after the
# command has returned, served by the process it left behind, which ends once another program
# copies; on a bus with a notification service, one "Copied #…" with a swatch of the colour.
# Usage (inside with-xvfb.sh): pick_copy.sh PATH_TO_PRISMAL PATH_TO_LINEWINDOW
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/linewindow.sh"
prismal=$1

start_window_manager
BUS_PID="" SERVICE_PID="" LINE_PID=""
cleanup() {
    for pid in $SERVICE_PID $BUS_PID $LINE_PID; do kill "$pid" 2>/dev/null || true; done
    # A holder still serving the clipboard is ours: its PID was looked up below.
    [[ -n ${HOLDER:-} ]] && kill "$HOLDER" 2>/dev/null || true
    stop_all
}
trap cleanup EXIT
start_line_window "$2"
OUT=$SESSION_DIR/out
ERR=$SESSION_DIR/err

# copy_pick: prismal --pick --copy, a click on the line; returns once the command has.
copy_pick() {
    "$prismal" --pick --copy >"$OUT" 2>"$ERR" &
    local pid=$! status=0
    OVERLAY=$(visible_window '^Pick a Colour$') || fail "the overlay did not appear"
    wait_focused "$OVERLAY" || session_fail "the overlay did not get the focus"
    xdotool mousemove $((LX + 120)) "$LINE_Y" click 1
    wait "$pid" || status=$?
    ((status == 0)) || {
        show_log prismal "$ERR"
        fail "--pick --copy exited with $status"
    }
    grep -qx 'HEX: #0BC805' "$OUT" || fail "--pick --copy printed '$(cat "$OUT")'"
    # The process left behind, still serving the clipboard after the command has returned.
    HOLDER=$(pgrep -n -x -f "$prismal --pick --copy" || true)
    [[ -n $HOLDER ]] || fail "no process stayed behind to serve the clipboard"
}

# Whether a process still runs: one that has ended but that no one has reaped yet (its parent
# has gone, and not every init reaps) counts as ended.
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null || true)
    [[ -n $state && $state != Z* ]]
}

# take_clipboard: another program copies; the holder must end within a second.
take_clipboard() {
    echo -n "someone else's" | xclip -selection clipboard
    for _ in $(seq 10); do
        running "$HOLDER" || break
        sleep 0.1
    done
    running "$HOLDER" && fail "the holder did not end after another program copied"
    HOLDER=""
    [[ $(clipboard_text) == "someone else's" ]] || fail "the other program's copy did not stay"
}

copy_pick
# The holder looks at the clipboard every quarter second: the copy must outlast its first looks,
# not only the moment the command returns.
sleep 0.6
running "$HOLDER" || fail "the holder ended before another program copied"
expect_clipboard "#0BC805"
take_clipboard
log "pick_copy: the HEX summary stayed on the clipboard until another program copied"

# A cancelled pick leaves the clipboard alone, and nothing behind.
"$prismal" --pick --copy >"$OUT" 2>"$ERR" &
pid=$!
OVERLAY=$(visible_window '^Pick a Colour$') || fail "the overlay did not appear"
press_key_on "$OVERLAY" Escape || session_fail "the overlay did not get the focus"
status=0
wait "$pid" || status=$?
((status == 1)) || fail "a cancelled --pick --copy exited with $status, expected 1"
[[ ! -s $OUT ]] || fail "a cancelled --pick --copy printed '$(cat "$OUT")'"
[[ $(clipboard_text) == "someone else's" ]] || fail "a cancelled pick changed the clipboard"
sleep 0.3
stray=$(pgrep -x -f "$prismal --pick --copy" || true)
for left in $stray; do running "$left" && fail "a cancelled pick left process $left behind"; done
log "pick_copy: a cancel left the clipboard as it was"

# A private session bus with a stand-in notification service.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$SESSION_DIR/bus"
export NO_AT_BRIDGE=1
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" &
BUS_PID=$!
for _ in $(seq 100); do [[ -S $SESSION_DIR/bus ]] && break; sleep 0.05; done
RECORD=$SESSION_DIR/notifications
start_fake_notifications "$RECORD"
SERVICE_PID=$FAKE_NOTIFY_PID

copy_pick
expect_clipboard "#0BC805"
for _ in $(seq 30); do [[ -s $RECORD ]] && break; sleep 0.1; done
[[ $(cat "$RECORD") == "Copied #0BC805 48x48 3 0BC805" ]] ||
    fail "the notification was '$(cat "$RECORD")'"
take_clipboard
log "pick_copy: one notification with a swatch of the colour"

# Without the service on the bus: the copy as before, and no notification anywhere.
kill "$SERVICE_PID"
wait "$SERVICE_PID" 2>/dev/null || true
SERVICE_PID=""
: >"$RECORD"
copy_pick
# The holder looks at the clipboard every quarter second: the copy must outlast its first looks,
# not only the moment the command returns.
sleep 0.6
running "$HOLDER" || fail "the holder ended before another program copied"
expect_clipboard "#0BC805"
take_clipboard
[[ ! -s $RECORD ]] || fail "a notification without a service: '$(cat "$RECORD")'"
log "pick_copy: no service, no notification, the copy all the same"
