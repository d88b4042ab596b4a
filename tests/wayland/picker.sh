#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The screen picker on a Wayland desktop, run inside wlsession.sh:
#   picker.sh PRISMAL SOLIDWINDOW MODE
#   native     Prismal as a Wayland client: a window of a known colour captured through the
#              portal, picked by keyboard, transferred, the HEX summary read back with wl-paste
#   xwayland   the same with Prismal on X11 through Xwayland: the portal, never a black grab
#   no-portal  no portal on the bus: a message says so, the picker comes back as it was and the
#              clipboard keeps what it held
#   scale2     as native, on an output of scale 2, capturing a checkerboard of single device
#              pixels: the pixel picked is exactly the one the read point is on
# The headless seat has no pointer: everything goes by keyboard (wtype adds a virtual one).
set -euo pipefail
prismal=$1 solidwindow=$2 mode=$3
L=$WLSESSION_DIR/logs
colour=0AC805 window=#0AC805 steps=(Right Right Down Down)
if [[ $mode == scale2 ]]; then
    # (3, 2) is an odd pixel of the board; any scaling or offset would read the other colour.
    colour=123456 window=checker:#0AC805:#123456 steps=(Right Right Right Down Down)
fi

log() { echo "wayland: $*" >&2; }
fail() {
    log "FAIL: $*"
    log "views: $(views | paste -sd '|' -)"
    for f in "$L"/prismal.log "$L"/xdp.log "$L"/xdpw.log; do
        [[ -s $f ]] && { log "--- $f"; tail -n 15 "$f" >&2; }
    done
    exit 1
}

# The windows sway shows (mapped ones only), one "TYPE<tab>NAME" a line.
tree() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        print(node["type"] + "\t" + (node.get("name") or ""))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
views() { tree | cut -f2; }
has_view() { views | grep -qxF -- "$1"; }
wait_view() { # wait_view NAME [TENTHS]
    local i
    for ((i = 0; i < ${2:-100}; i++)); do has_view "$1" && return 0; sleep 0.1; done
    return 1
}
wait_gone() {
    local i
    for ((i = 0; i < ${2:-50}; i++)); do has_view "$1" || return 0; sleep 0.1; done
    return 1
}
# Keys through a fresh virtual keyboard; the pause lets the focused window take it first.
keys() {
    local args=() k
    for k in "$@"; do
        case $k in
        S-*) args+=(-M shift -k "${k#S-}" -m shift) ;;
        *) args+=(-k "$k") ;;
        esac
    done
    wtype -s 300 -d 20 "${args[@]}"
    sleep 0.2
}
repeat() { local i; for ((i = 0; i < $2; i++)); do echo "$1"; done; }
# Prismal's clipboard: the Wayland one, or under Xwayland the X server's own (which the compositor
# hands on only to a focused Wayland client).
clipboard() {
    if [[ $mode == xwayland ]]; then xclip -o -selection clipboard 2>/dev/null || true
    else wl-paste -n 2>/dev/null || true; fi
}
clipboard_types() {
    if [[ $mode == xwayland ]]; then xclip -o -selection clipboard -t TARGETS 2>/dev/null || true
    else wl-paste -l 2>/dev/null || true; fi
}

picker="Active Window Color Conversion"

# The clipboard is exactly TEXT, to its last character ($(...) alone drops trailing line breaks).
clipboard_is() {
    local got
    got=$(clipboard; printf .)
    [[ ${got%.} == "$1" ]]
}

# Closes the windows left as the desktop closes them, the main window last, and checks that
# the program then ends by itself with status 0 (a sanitizer's report on stderr fails the test
# at the stderr check).
end_prismal() {
    if has_view "$picker"; then
        swaymsg "[title=\"^$picker\$\"] kill" >/dev/null
        wait_view Prismal || fail "the main window did not come back after the picker closed"
    fi
    swaymsg '[title="^Prismal$"] kill' >/dev/null
    for _ in $(seq 100); do kill -0 "$PRISMAL_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$PRISMAL_PID" 2>/dev/null && fail "Prismal did not end when its last window closed"
    local status=0
    wait "$PRISMAL_PID" || status=$?
    ((status == 0)) || fail "Prismal ended with status $status"
}

# The window to capture: one colour all over.
"$solidwindow" "$window" capture-me >"$L/solid.log" 2>&1 &
for _ in $(seq 100); do grep -q READY "$L/solid.log" && break; sleep 0.1; done
wait_view capture-me || fail "the window to capture did not appear"

# Something of the user's on the clipboard beforehand.
wl-copy "the user's text"

if [[ $mode == xwayland ]]; then
    QT_QPA_PLATFORM=xcb "$prismal" >"$L/prismal.log" 2>&1 &
else
    QT_QPA_PLATFORM=wayland "$prismal" >"$L/prismal.log" 2>&1 &
fi
PRISMAL_PID=$!

# The splash first (a key dismisses it), then the main window, floating at its fixed size.
wait_view prismal || wait_view Prismal || fail "nothing of Prismal appeared"
has_view Prismal || keys Escape
wait_view Prismal || fail "the main window did not appear"
tree | grep -qxF "$(printf 'floating_con\tPrismal')" ||
    fail "the main window is not floating at its designed size"

# "From Screen": 26 Tabs from the first RGB field (each option group takes one stop).
keys $(repeat Tab 26) space
wait_view "$picker" || fail "From Screen did not open the picker"
wait_gone Prismal || fail "the main window stayed"

# "Grab Active Window" is the last in the picker's tab order, just before its first control.
keys S-Tab space
wait_gone "$picker" 20 || fail "the picker did not hide for the capture"
started=$SECONDS
wait_view "$picker" 200 || fail "the picker did not come back after the capture"
((SECONDS - started >= 4)) || fail "the picker came back before the wait was over"

if [[ $mode == no-portal ]]; then
    # The message box, titled "Prismal" (the main window itself is still hidden).
    wait_view Prismal 30 || fail "no message said that nothing was captured"
    clipboard_is "the user's text" || fail "the clipboard changed: '$(clipboard)'"
    keys Return
    wait_gone Prismal || fail "the message did not go on Return"
    has_view "$picker" || fail "the picker went with the message"
    clipboard_is "the user's text" || fail "the clipboard changed: '$(clipboard)'"
    end_prismal
    grep -v '^$' "$L/prismal.log" >&2 && fail "Prismal wrote to stderr"
    log "no portal: the message, the picker as before, the clipboard unchanged"
    exit 0
fi

# The viewer is the third stop from "Grab Active Window"; move the read point, then pick.
keys Tab Tab Tab "${steps[@]}" Return
# The capture is on the clipboard now that the picker has had the focus.
for _ in $(seq 30); do clipboard_types | grep -q '^image/' && break; sleep 0.1; done
clipboard_types | grep -q '^image/' ||
    fail "the capture did not reach the clipboard: $(clipboard_types | paste -sd ' ' -)"

# "Copy The Selected Color": back to the main window.
keys S-Tab S-Tab space
wait_view Prismal || fail "the main window did not come back"
wait_gone "$picker" || fail "the picker stayed open"

# The HEX summary's Copy, seven stops before "From Screen".
keys $(repeat S-Tab 7) space
for _ in $(seq 30); do clipboard_is "#$colour" && break; sleep 0.1; done
clipboard_is "#$colour" || fail "the clipboard holds '$(clipboard)', expected '#$colour'"

end_prismal
# Nothing warns in normal use (an accessibility bus is absent here on purpose).
grep -v '^$' "$L/prismal.log" >&2 && fail "Prismal wrote to stderr"
log "$mode: the window's colour went through the portal to the main window and the clipboard"
