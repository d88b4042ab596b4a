#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick-key in a real X session: the listener holds the key on the root window, a
# press (sent with xdotool) opens the pick overlay, a click picks, and the HEX summary is on the
# clipboard (read with xclip). Around it: a second start, a press while the overlay is open, a
# key another program holds, a settings entry that is no key, and the X server going away.
# Usage (inside with-xvfb.sh): pick_key.sh PATH_TO_PRISMAL PATH_TO_LINEWINDOW
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/linewindow.sh"
prismal=$1

# Settings and history of the test's own.
export XDG_CONFIG_HOME=$SESSION_DIR/config XDG_STATE_HOME=$SESSION_DIR/state
export XDG_DATA_HOME=$SESSION_DIR/data
mkdir -p "$XDG_CONFIG_HOME/prismal"
LISTENER_PID="" OTHER_PID="" OWN_X_PID="" HOLDER="" NOTICES_PID=""
cleanup() {
    for pid in $LISTENER_PID $OTHER_PID $OWN_X_PID $HOLDER $LINE_PID $NOTICES_PID; do
        kill "$pid" 2>/dev/null || true
    done
    stop_all
}
trap cleanup EXIT
start_window_manager
start_line_window "$2"

# wait_said FILE TEXT: waits until the file holds the text.
wait_said() {
    for _ in $(seq $((SESSION_DEADLINE * 10))); do
        grep -qF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    show_log listener "$1"
    fail "the listener did not say '$2'"
}

# A settings entry that is no key: the default, and a sentence saying so, once.
printf '[pickkey]\nkey=Hyper+Banana\n' >"$XDG_CONFIG_HOME/prismal/prismal.conf"
LOG=$SESSION_DIR/listener.log
"$prismal" --pick-key 2>"$LOG" &
LISTENER_PID=$!
wait_said "$LOG" "press Super+Shift+P to pick a colour"
(($(grep -c "'Hyper+Banana' in the settings is no key" "$LOG") == 1)) ||
    fail "the broken key was not said once: $(cat "$LOG")"
log "pick_key: a broken key setting gives the default, said once"

# Started again: says so, and exits 0; the first one keeps listening.
second=$("$prismal" --pick-key 2>&1) || fail "a second --pick-key exited with $?: $second"
[[ $second == "prismal: the pick key is already listening (process $LISTENER_PID)." ]] ||
    fail "a second --pick-key said '$second'"
kill -0 "$LISTENER_PID" || fail "the first listener ended"
log "pick_key: a second start says one listens already"

# The key, the overlay, a second press while it is open, the click, the clipboard.
xdotool key super+shift+p
OVERLAY=$(visible_window '^Pick a Colour$') || fail "the pick key opened no overlay"
wait_focused "$OVERLAY" || session_fail "the overlay did not get the focus"
xdotool key super+shift+p
sleep 0.5
overlays=$(xdotool search --onlyvisible --name '^Pick a Colour$' | wc -l)
((overlays == 1)) || fail "a press while the overlay was open gave $overlays overlays"
picks=$(pgrep -c -P "$LISTENER_PID" || true)
((picks == 1)) || fail "a press while the overlay was open started $picks picks"
xdotool mousemove $((LX + 120)) "$LINE_Y" click 1
expect_clipboard "#0BC805"
HOLDER=$(pgrep -n -x -f "$prismal --pick --copy" || true)
log "pick_key: the key opened the overlay once, the click put #0BC805 on the clipboard"

# With Num Lock, Caps Lock and both on, the key is the same key.
for locks in Num_Lock Caps_Lock "Num_Lock Caps_Lock"; do
    for _ in $(seq 50); do [[ -z $(pgrep -P "$LISTENER_PID") ]] && break; sleep 0.1; done
    xdotool key $locks
    xdotool key super+shift+p
    OVERLAY=$(visible_window '^Pick a Colour$') || fail "with $locks on the key opened no overlay"
    press_key_on "$OVERLAY" Escape || session_fail "the overlay did not get the focus"
    xdotool key $locks
    for _ in $(seq 50); do visible_window '^Pick a Colour$' 1 >/dev/null || break; done
done
log "pick_key: the key works with Num Lock, Caps Lock and both on"

# Another program holding the key: a listener on the same display with a lock of its own
# (another runtime folder) is refused the grab, and says so; with no terminal to say it on,
# the desktop's notification service (a stand-in on the session's bus) shows it too.
RECORD=$SESSION_DIR/notifications
start_fake_notifications "$RECORD"
NOTICES_PID=$FAKE_NOTIFY_PID
mkdir -m 0700 "$SESSION_DIR/other-run"
status=0
taken=$(XDG_RUNTIME_DIR=$SESSION_DIR/other-run "$prismal" --pick-key 2>&1) || status=$?
((status == 3)) || fail "a key held by another program gave status $status: $taken"
[[ $taken == *"Super+Shift+P is already taken by another program"* ]] ||
    fail "a key held by another program said '$taken'"
[[ $(cat "$RECORD") == "No pick key no-image" ]] || fail "the desktop was shown '$(cat "$RECORD")'"
kill "$NOTICES_PID"
NOTICES_PID=""
log "pick_key: a key another program holds is said, and shown on the desktop, status 3"

# A new key while a pick is open (the settings changed, SIGHUP as "Pick Key…" sends it): taken
# up once that pick has ended, so that a press meanwhile opens no second pick; then the new key
# picks and the old one no longer does.
for _ in $(seq 50); do [[ -z $(pgrep -P "$LISTENER_PID") ]] && break; sleep 0.1; done
xdotool key super+shift+p
OVERLAY=$(visible_window '^Pick a Colour$') || fail "the pick key opened no overlay"
wait_focused "$OVERLAY" || session_fail "the overlay did not get the focus"
printf '[pickkey]\nkey=Ctrl+Alt+K\n' >"$XDG_CONFIG_HOME/prismal/prismal.conf"
kill -HUP "$LISTENER_PID"
sleep 0.5
grep -q "press Ctrl+Alt+K" "$LOG" && fail "the listener took the new key up with a pick open"
xdotool key ctrl+alt+k
sleep 0.5
picks=$(pgrep -c -P "$LISTENER_PID" || true)
((picks == 1)) || fail "a press during the change of key started $picks picks"
press_key_on "$OVERLAY" Escape || session_fail "the overlay did not get the focus"
wait_said "$LOG" "press Ctrl+Alt+K to pick a colour"
kill -0 "$LISTENER_PID" || fail "the listener did not start afresh in its own process"
xdotool key super+shift+p
sleep 1
xdotool search --onlyvisible --name '^Pick a Colour$' >/dev/null && fail "the old key still picks"
xdotool key ctrl+alt+k
OVERLAY=$(visible_window '^Pick a Colour$') || fail "the new key opened no overlay"
press_key_on "$OVERLAY" Escape || session_fail "the overlay did not get the focus"
log "pick_key: a new key during a pick was taken up after it"

# SIGTERM ends it with 0.
kill -TERM "$LISTENER_PID"
status=0
wait "$LISTENER_PID" || status=$?
LISTENER_PID=""
((status == 0)) || fail "the listener ended with $status at SIGTERM"

# The X server going away: the listener ends by itself, with 0 and no core.
OWN_DISPLAY_FILE=$SESSION_DIR/own-display
exec {display_fd}>"$OWN_DISPLAY_FILE"
Xvfb -displayfd "$display_fd" -screen 0 320x240x24 -nolisten tcp 2>"$SESSION_DIR/own-x.log" &
OWN_X_PID=$!
exec {display_fd}>&-
for _ in $(seq 100); do [[ -s $OWN_DISPLAY_FILE ]] && break; sleep 0.1; done
own=":$(head -n1 "$OWN_DISPLAY_FILE")"
[[ $own != ":" ]] || session_unusable "a second X server did not start"
OWN_LOG=$SESSION_DIR/own-listener.log
DISPLAY=$own "$prismal" --pick-key 2>"$OWN_LOG" &
OTHER_PID=$!
wait_said "$OWN_LOG" "press Ctrl+Alt+K"
kill "$OWN_X_PID"
wait "$OWN_X_PID" 2>/dev/null || true
OWN_X_PID=""
status=0
for _ in $(seq 100); do kill -0 "$OTHER_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$OTHER_PID" 2>/dev/null && fail "the listener outlived its X server"
wait "$OTHER_PID" || status=$?
OTHER_PID=""
((status == 0)) || fail "the listener ended with $status when its X server went away"
log "pick_key: SIGTERM and the X server going away end the listener with 0"
