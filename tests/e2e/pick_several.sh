#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick --multiple in a real X session: three xterms of known background colours,
# three picks in one overlay (Shift+click twice, then a click), printed in order and stored as
# one palette; then an averaged pick by the keys, --json, with the size kept in the settings.
# Usage (inside with-xvfb.sh): pick_several.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/linewindow.sh"
source "$(dirname "$0")/pickcommand.sh"
prismal=$1

start_window_manager
TERMS=()
trap 'for pid in "${TERMS[@]}"; do kill "$pid" 2>/dev/null || true; done; stop_all' EXIT
export XDG_STATE_HOME=$SESSION_DIR/state XDG_CONFIG_HOME=$SESSION_DIR/config
export XDG_DATA_HOME=$SESSION_DIR/data
OUT=$SESSION_DIR/out
ERR=$SESSION_DIR/err

# open_term NAME COLOUR X: an xterm of that background at that place; sets CX, CY to a point
# in its middle, far from its text.
open_term() {
    xterm -T "$1" -bg "$2" -geometry 30x8+"$3"+60 -e sleep 120 &
    TERMS+=($!)
    local id
    id=$(visible_window "^$1\$") || fail "the xterm $1 did not appear"
    window_corner "$id"
    CX=$((WX + 100)) CY=$((WY + 70))
}
open_term pick-one '#0AC805' 40
AX=$CX AY=$CY
open_term pick-two '#123456' 360
BX=$CX BY=$CY
open_term pick-three '#FF00FF' 680
CX3=$CX CY3=$CY

xdotool mousemove "$AX" "$AY"
start_pick --multiple --palette-save Mock-up
xdotool mousemove "$AX" "$AY" keydown shift click 1 keyup shift
xdotool mousemove "$BX" "$BY" keydown shift click 1 keyup shift
xdotool mousemove "$CX3" "$CY3" click 1
finish_pick 0
want=$'RGB: 010,200,005\nHEX: #0AC805\nCMYK: 074,0,076,022\n\nRGB: 018,052,086\nHEX: #123456\nCMYK: 026,013,000,066\n\nRGB: 255,000,255\nHEX: #FF00FF\nCMYK: 000,100,000,000'
[[ $(cat "$OUT") == "$want" ]] || fail "--pick --multiple printed '$(cat "$OUT")'"
[[ $("$prismal" --history | head -n 3 | tr '\n' ' ') == "#FF00FF #123456 #0AC805 " ]] ||
    fail "the history does not hold the three picks: '$("$prismal" --history 2>&1)'"
stored=$("$prismal" --palette-export Mock-up --format css) || fail "no palette Mock-up was stored"
[[ $(grep -o '#[0-9A-Fa-f]\{6\}' <<<"$stored" | tr '[:lower:]' '[:upper:]' | tr '\n' ' ') == \
    "#0AC805 #123456 #FF00FF " ]] || fail "the palette holds '$stored'"
log "pick several: three windows, three picks in order, one palette"

# A 5 x 5 average by the keys: over a window of one colour it is that colour, read from the
# picture, not from the marks drawn over it; Backspace takes an added colour back.
xdotool mousemove "$BX" "$BY"
start_pick --multiple --json
xdotool key bracketright bracketright shift+Return
xdotool mousemove "$CX3" "$CY3"
sleep 0.2
xdotool key shift+space BackSpace Return
finish_pick 0
want='[{"rgb": "018,052,086", "hex": "#123456", "cmyk": "026,013,000,066", "red": 18, "green": 52, "blue": 86},
 {"rgb": "255,000,255", "hex": "#FF00FF", "cmyk": "000,100,000,000", "red": 255, "green": 0, "blue": 255}]'
[[ $(cat "$OUT") == "$want" ]] || fail "the averaged picks printed '$(cat "$OUT")'"
grep -qx 'sampleside=5' "$XDG_CONFIG_HOME/prismal/prismal.conf" ||
    fail "the sample size was not kept: '$(cat "$XDG_CONFIG_HOME/prismal/prismal.conf" 2>&1)'"
log "pick several: a 5 x 5 average by the keys, --json, the size kept"
