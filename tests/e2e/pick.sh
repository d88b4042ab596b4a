#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick in a real X session: the overlay over a window with a 1-pixel line (row 37 of
# #0BC805 in #0AC805), picked with the pointer and with the keys alone; Escape cancels; a
# desktop that cannot be captured says why.
# Usage (inside with-xvfb.sh): pick.sh PATH_TO_PRISMAL PATH_TO_LINEWINDOW [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/linewindow.sh"
source "$(dirname "$0")/pickcommand.sh"
prismal=$1
shots=${3:-}

start_window_manager
trap 'kill "${LINE_PID:-}" 2>/dev/null || true; stop_all' EXIT
start_line_window "$2"

OUT=$SESSION_DIR/out
ERR=$SESSION_DIR/err
# The history of the session's own, which every pick enters.
export XDG_STATE_HOME=$SESSION_DIR/state

expect_out() {
    [[ $(cat "$OUT") == "$1" ]] || fail "--pick printed '$(cat "$OUT")', expected '$1'"
}

line_summaries=$'RGB: 011,200,005\nHEX: #0BC805\nCMYK: 073,0,076,022'
fill_summaries=$'RGB: 010,200,005\nHEX: #0AC805\nCMYK: 074,0,076,022'

# The pointer onto the line, and a click.
xdotool mousemove $((LX + 120)) $((LINE_Y - 5))
start_pick
xdotool mousemove $((LX + 120)) "$LINE_Y"
sleep 0.2
[[ -n $shots ]] && import -window root "$shots/pick-overlay.png"
xdotool click 1
finish_pick 0
expect_out "$line_summaries"
[[ $("$prismal" --history | head -n 1) == "#0BC805" ]] ||
    fail "the pick is not the newest colour of the history: '$("$prismal" --history 2>&1)'"
log "pick: a click picked the 1-pixel line, and the history keeps it"

# A history that does not parse is set aside, the pick says so on stderr, and a new history
# starts with it.
echo '{broken' >"$XDG_STATE_HOME/prismal/history.json"
start_pick
xdotool mousemove $((LX + 120)) "$LINE_Y" click 1
finish_pick 0
expect_out "$line_summaries"
grep -q '^prismal: the colour history could not be read (.*)\. It was kept as .*history\.json\.broken-' \
    "$ERR" || fail "a broken history was not told of: '$(cat "$ERR")'"
[[ $("$prismal" --history) == "#0BC805" ]] ||
    fail "the new history does not hold the pick alone: '$("$prismal" --history 2>&1)'"
log "pick: a broken history is set aside and said so"

# A lock that can never be taken (a folder in its place): the colour is printed at once, the
# pick ends with 0, and stderr says why the history does not keep it.
mkdir "$XDG_STATE_HOME/prismal/history.json.lock"
start_pick
xdotool mousemove $((LX + 120)) "$LINE_Y" click 1
finish_pick 0
expect_out "$line_summaries"
grep -q '^prismal: warning: the colour is not kept in the history (.*history\.json\.lock is in the way of its lock: it is not a file)$' \
    "$ERR" || fail "a lock that cannot be taken was not told of: '$(cat "$ERR")'"
rmdir "$XDG_STATE_HOME/prismal/history.json.lock"
log "pick: a lock that cannot be taken is said at once, and the colour still printed"

# One pixel off the line, the fill.
start_pick --json
xdotool mousemove $((LX + 120)) $((LINE_Y + 1)) click 1
finish_pick 0
expect_out '{"rgb": "010,200,005", "hex": "#0AC805", "cmyk": "074,0,076,022", "red": 10, "green": 200, "blue": 5}'

# Keys alone: from three pixels below the line up onto it, then Enter; Shift+arrow is ten.
xdotool mousemove $((LX + 60)) $((LINE_Y + 3))
start_pick
xdotool key Up Up Up Return
finish_pick 0
expect_out "$line_summaries"
xdotool mousemove $((LX + 60)) $((LINE_Y - 10))
start_pick
xdotool key shift+Down space
finish_pick 0
expect_out "$line_summaries"
xdotool mousemove $((LX + 60)) $((LINE_Y - 11))
start_pick
xdotool key shift+Down Return
finish_pick 0
expect_out "$fill_summaries"
log "pick: the keys alone moved one pixel and ten"

# Escape cancels: status 1, nothing printed.
start_pick
xdotool key Escape
finish_pick 1
[[ ! -s $OUT ]] || fail "a cancelled pick printed '$(cat "$OUT")'"
visible_window '^Pick a Colour$' 5 >/dev/null && fail "the overlay stayed after Escape"
log "pick: Escape cancelled"

# An X program in a Wayland session captures through the portal; on a bus without one the
# pick says so and opens nothing.
# The bus can start no service at all: whatever portal backends the machine has installed
# (a desktop's, for its shortcuts) stay out of it.
cat >"$SESSION_DIR/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$SESSION_DIR</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
status=0
NO_AT_BRIDGE=1 XDG_SESSION_TYPE=wayland dbus-run-session --config-file="$SESSION_DIR/bus.conf" \
    -- "$prismal" --pick >"$OUT" 2>"$ERR" || status=$?
((status == 3)) || fail "--pick without a portal exited with $status, expected 3"
[[ ! -s $OUT ]] || fail "--pick without a portal printed '$(cat "$OUT")'"
want="Nothing was captured: this desktop has no screenshot portal; install xdg-desktop-portal and the portal backend of your desktop."
grep -qxF "$want" "$ERR" || fail "--pick without a portal said '$(cat "$ERR")'"
log "pick: no capture, the backend's message and status 3"

# From the main window: Ctrl+Shift+P hides it, and it is not in the capture; the pick becomes
# the current colour (read back with Copy HEX); a right click cancels and changes nothing.
start_prismal "$prismal"
wait_focused "$MAIN_WINDOW" || session_fail "the main window did not get the focus"
window_corner "$MAIN_WINDOW"
MX=$WX MY=$WY
eval "$(xwininfo -id "$MAIN_WINDOW" | awk '/Width/ {print "MW=" $2} /Height/ {print "MH=" $2}')"

# pick_from_main ACTION...: Ctrl+Shift+P, the actions on the overlay, then Copy HEX.
pick_from_main() {
    press_key_on "$MAIN_WINDOW" ctrl+shift+p || session_fail "the main window lost the focus"
    OVERLAY=$(visible_window '^Pick a Colour$') || fail "Ctrl+Shift+P opened no overlay"
    wait_focused "$OVERLAY" || session_fail "the overlay did not get the focus"
    visible_window '^Prismal$' 1 >/dev/null && fail "the main window stayed on the screen"
    "$@"
    MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not come back"
    wait_focused "$MAIN_WINDOW" || session_fail "the main window did not get the focus back"
    click_named Prismal "Copy HEX"
}

pick_from_main xdotool mousemove $((LX + 20)) "$LINE_Y" click 1
expect_clipboard "#0BC805"
pick_from_main xdotool mousemove $((LX + 20)) $((LINE_Y + 1)) click 3
expect_clipboard "#0BC805"
log "pick: Ctrl+Shift+P picked into the main window, a right click cancelled"
# Where the main window was, the capture shows what lay beneath it: the bare root, black.
MCX=$((MX + MW / 2)) MCY=$((MY + MH / 2))
if ((MCX < LX - 5 || MCX > LX + 205 || MCY < LY - 30 || MCY > LY + 125)); then
    pick_from_main xdotool mousemove "$MCX" "$MCY" click 1
    expect_clipboard "#000000"
    log "pick: the main window was off the screen for the capture"
fi
