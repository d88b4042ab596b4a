#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick on a Wayland desktop, run inside wlsession.sh, by keyboard alone (wtype; the
# headless seat has no pointer, so the read point starts at the top-left device pixel):
#   pick.sh PRISMAL SOLIDWINDOW MODE
#   scale2    native, one output at scale 2, a checkerboard of single device pixels: the pixel
#             picked is exactly the one the keys moved to, a 3 x 3 average is exactly the mean
#             of its nine, two picks in one go print both; Escape cancels with status 1; the
#             marks leave no trail as they move
#   xwayland  Prismal on X11 through Xwayland: the portal's capture, never a black grab; the
#             marks leave no trail as they move
#   mixed     two outputs, 800 x 600 at scale 1 and 800 x 600 device pixels at scale 2 beside
#             it: an overlay window on each output, a pick on the first
#   copy      --pick --copy: the HEX summary read with wl-paste after the command has ended;
#             the process left behind ends once another program copies
set -euo pipefail
prismal=$1 solidwindow=$2 mode=$3
L=$WLSESSION_DIR/logs

log() { echo "wayland: $*" >&2; }
fail() {
    log "FAIL: $*"
    for f in "$L"/pick.err "$L"/xdp.log "$L"/xdpw.log; do
        [[ -s $f ]] && { log "--- $f"; tail -n 15 "$f" >&2; }
    done
    exit 1
}
# The windows sway shows, one "NAME X WIDTH" a line.
views() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        r = node["rect"]
        print(node.get("name") or "", r["x"], r["width"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
overlays() { views | grep -c '^Pick a Colour ' || true; }
keys() {
    local args=() k
    for k in "$@"; do
        case $k in
        S-*) args+=(-M shift -k "${k#S-}" -m shift) ;;
        *) args+=(-k "$k") ;;
        esac
    done
    wtype -s 300 -d 20 "${args[@]}"
}

window=#0AC805 platform=wayland want=1 extra=()
case $mode in
scale2) window=checker:#0AC805:#123456 ;;
xwayland) platform=xcb ;;
mixed)
    swaymsg create_output >/dev/null
    swaymsg output HEADLESS-2 resolution 800x600 position 800 0 scale 2 >/dev/null
    want=2
    ;;
copy) extra=(--copy) ;;
esac

"$solidwindow" "$window" capture-me >"$L/solid.log" 2>&1 &
for _ in $(seq 100); do grep -q READY "$L/solid.log" && break; sleep 0.1; done
views | grep -q '^capture-me ' || fail "the window to capture did not appear"

# pick ARGS... -- KEYS...: prismal --pick ARGS, once its overlay is up the keys; sets STATUS.
pick() {
    local args=()
    while [[ $1 != -- ]]; do args+=("$1"); shift; done
    shift
    QT_QPA_PLATFORM=$platform "$prismal" --pick "${args[@]}" >"$L/pick.out" 2>"$L/pick.err" &
    local pid=$! n=0
    for _ in $(seq 100); do
        n=$(overlays)
        ((n == want)) && break
        sleep 0.1
    done
    ((n == want)) || fail "$n overlay windows, expected $want"
    keys "$@"
    STATUS=0
    wait "$pid" || STATUS=$?
}

# The marks (cross-hair, loupe, hint) leave nothing behind as they move: against the desktop
# before the pick, the screen differs by as many pixels once the read point has travelled as
# when the overlay opened. Steps of ten device pixels keep the board's colour under the loupe.
no_trails() {
    grim "$L/desktop.png"
    QT_QPA_PLATFORM=$platform "$prismal" --pick >"$L/pick.out" 2>"$L/pick.err" &
    local pid=$! steps=() i opened moved
    for _ in $(seq 100); do (($(overlays) == want)) && break; sleep 0.1; done
    sleep 0.5
    grim "$L/opened.png"
    for ((i = 0; i < 12; ++i)); do steps+=(S-Right S-Down); done
    keys "${steps[@]}"
    sleep 0.5
    grim "$L/moved.png"
    keys Escape
    wait "$pid" || true
    opened=$(compare -metric AE "$L/desktop.png" "$L/opened.png" null: 2>&1 || true)
    moved=$(compare -metric AE "$L/desktop.png" "$L/moved.png" null: 2>&1 || true)
    ((opened > 1000)) || fail "the overlay's marks were not seen ($opened pixels differ)"
    ((moved <= opened + opened / 10)) ||
        fail "the marks left a trail: $moved pixels differ after moving, $opened when opened"
    log "no trail: $opened pixels differ from the desktop when opened, $moved after moving"
}

case $mode in
scale2)
    no_trails
    # (3, 2) is an odd pixel of the board; any scaling or offset would read the other colour.
    pick -- Right Right Right Down Down Return
    ((STATUS == 0)) || fail "--pick exited with $STATUS"
    grep -qx 'HEX: #123456' "$L/pick.out" || fail "picked '$(cat "$L/pick.out")'"
    pick -- Right Right Down Down Return
    grep -qx 'HEX: #0AC805' "$L/pick.out" || fail "picked '$(cat "$L/pick.out")'"
    # A 3 x 3 average on (3, 2): five pixels of its colour and four of the other, in linear
    # light, read from the capture kept beside the buffers; then one pixel again, and both
    # picks printed in one go.
    mean=$(python3 -c '
lin = lambda b: (b / 255 / 12.92) if b / 255 <= 0.04045 else ((b / 255 + 0.055) / 1.055) ** 2.4
enc = lambda l: 12.92 * l if l <= 0.0031308 else 1.055 * l ** (1 / 2.4) - 0.055
odd, even = (0x12, 0x34, 0x56), (0x0A, 0xC8, 0x05)
print("#" + "".join("%02X" % int(enc((5 * lin(o) + 4 * lin(e)) / 9) * 255 + 0.5)
                    for o, e in zip(odd, even)))')
    pick --multiple -- Right Right Right Down Down bracketright S-Return bracketleft Right Return
    ((STATUS == 0)) || fail "--pick --multiple exited with $STATUS"
    [[ $(grep '^HEX: ' "$L/pick.out" | paste -sd ' ') == "HEX: $mean HEX: #0AC805" ]] ||
        fail "the averaged picks printed '$(cat "$L/pick.out")', expected $mean then #0AC805"
    pick -- Escape
    ((STATUS == 1)) || fail "Escape ended --pick with $STATUS, expected 1"
    [[ ! -s $L/pick.out ]] || fail "a cancelled pick printed '$(cat "$L/pick.out")'"
    ;;
mixed)
    QT_QPA_PLATFORM=wayland "$prismal" --pick >"$L/pick.out" 2>"$L/pick.err" &
    pid=$!
    for _ in $(seq 100); do (($(overlays) == 2)) && break; sleep 0.1; done
    # Each on its own output, of that output's logical size.
    [[ $(views | grep '^Pick a Colour ' | sort -k2n | cut -d' ' -f4-) == $'0 800\n800 400' ]] ||
        fail "the overlay windows are not one per output: $(views | paste -sd '|' -)"
    keys S-Right Down Return
    wait "$pid" || fail "--pick exited with $?"
    grep -qx 'HEX: #0AC805' "$L/pick.out" || fail "picked '$(cat "$L/pick.out")'"
    ;;
copy)
    wl-copy "the user's text"
    pick --copy -- Right Down Return
    ((STATUS == 0)) || fail "--pick --copy exited with $STATUS"
    grep -qx 'HEX: #0AC805' "$L/pick.out" || fail "picked '$(cat "$L/pick.out")'"
    [[ $(wl-paste -n 2>/dev/null) == "#0AC805" ]] ||
        fail "after the command the clipboard holds '$(wl-paste -n 2>/dev/null || true)'"
    holder=$(pgrep -n -x -f "$prismal --pick --copy" || true)
    [[ -n $holder ]] || fail "no process stayed behind to serve the clipboard"
    wl-copy "someone else's"
    for _ in $(seq 10); do
        state=$(ps -o stat= -p "$holder" 2>/dev/null || true)
        [[ -z $state || $state == Z* ]] && break
        sleep 0.1
    done
    [[ -z $state || $state == Z* ]] || fail "the holder did not end after another program copied"
    ;;
*)
    no_trails
    pick -- Right Down Return
    ((STATUS == 0)) || fail "--pick exited with $STATUS"
    grep -qx 'HEX: #0AC805' "$L/pick.out" || fail "picked '$(cat "$L/pick.out")'"
    ;;
esac
log "$mode: picked exactly"
