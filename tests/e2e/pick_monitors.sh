#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick over two monitors of different sizes side by side (RandR monitors on one Xvfb
# screen: 1280 x 1024 at the origin, 800 x 600 right of it): an overlay window on each, and a
# pick on each; then the 1-pixel line on the right-hand monitor picked exactly at scale factors
# 1 and 2 (mixed), and 1.5 on both.
# Usage (inside with-xvfb.sh, screen 2080x1024): pick_monitors.sh PRISMAL LINEWINDOW
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/linewindow.sh"
prismal=$1

xrandr --setmonitor LEFT 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 800/211x600/158+1280+0 none >/dev/null
start_window_manager
xterm -geometry 30x10+100+100 -bg '#FF00FF' -fg '#FF00FF' -title left-one -e sleep 300 &
LEFT_PID=$!
trap 'kill "$LEFT_PID" "${LINE_PID:-}" 2>/dev/null || true; stop_all' EXIT
start_line_window "$2"
visible_window '^left-one$' >/dev/null || fail "the xterm did not appear"
xdotool windowmove "$LINE" 1500 200
for _ in $(seq 50); do
    window_corner "$LINE"
    LX=$WX LY=$WY
    ((LX >= 1400)) && break
    sleep 0.1
done
((LX >= 1400)) || fail "the line window did not move to the right-hand monitor"
LINE_Y=$((LY + 37))
OUT=$SESSION_DIR/out
ERR=$SESSION_DIR/err

# pick EXPECTED_HEX: runs --pick with the pointer where it is, and the actions that follow
# on the overlay; the HEX line must be EXPECTED_HEX.
pick() {
    local want=$1
    shift
    "$prismal" --pick >"$OUT" 2>"$ERR" &
    local pid=$! status=0 overlays
    for _ in $(seq 300); do
        overlays=$({ xdotool search --onlyvisible --name '^Pick a Colour$' 2>/dev/null || true; } |
            wc -l)
        ((overlays == 2)) && break
        sleep 0.1
    done
    ((overlays == 2)) || fail "$overlays overlay windows for two monitors"
    for _ in $(seq 300); do
        [[ $(xdotool getwindowname "$(focused_window)" 2>/dev/null) == "Pick a Colour" ]] && break
        sleep 0.1
    done
    "$@"
    wait "$pid" || status=$?
    ((status == 0)) || {
        show_log prismal "$ERR"
        fail "--pick exited with $status"
    }
    grep -qx "HEX: $want" "$OUT" || fail "picked '$(cat "$OUT")', expected HEX $want"
}

click_on() { xdotool mousemove "$1" "$2" click 1; }

xdotool mousemove 640 512
pick '#FF00FF' click_on 200 150
pick '#0AC805' click_on $((LX + 100)) $((LY + 60))
log "pick_monitors: one pick on each monitor"

for scales in "1;2" "1.5;1.5"; do
    export QT_SCREEN_SCALE_FACTORS=$scales
    # The pointer on the line's device pixel, and on the one below it.
    pick '#0BC805' click_on $((LX + 100)) "$LINE_Y"
    pick '#0AC805' click_on $((LX + 100)) $((LINE_Y + 1))
    # The keys from three device pixels below, and ten above.
    xdotool mousemove $((LX + 50)) $((LINE_Y + 3))
    pick '#0BC805' xdotool key Up Up Up Return
    xdotool mousemove $((LX + 50)) $((LINE_Y - 10))
    pick '#0BC805' xdotool key shift+Down Return
    log "pick_monitors: the line picked exactly at scale factors $scales"
done

# A monitor unplugged while the overlay is open: its part goes, the pick goes on on the other.
unset QT_SCREEN_SCALE_FACTORS
xdotool mousemove 640 512
"$prismal" --pick >"$OUT" 2>"$ERR" &
pid=$!
for _ in $(seq 300); do
    (($({ xdotool search --onlyvisible --name '^Pick a Colour$' 2>/dev/null || true; } |
        wc -l) == 2)) && break
    sleep 0.1
done
xrandr --delmonitor RIGHT >/dev/null
for _ in $(seq 50); do
    (($({ xdotool search --onlyvisible --name '^Pick a Colour$' 2>/dev/null || true; } |
        wc -l) == 1)) && break
    sleep 0.1
done
left=$({ xdotool search --onlyvisible --name '^Pick a Colour$' 2>/dev/null || true; } | wc -l)
((left == 1)) || fail "$left overlay windows after a monitor went, expected 1"
kill -0 "$pid" 2>/dev/null || fail "--pick ended when a monitor went"
xdotool mousemove 200 150 click 1
status=0
wait "$pid" || status=$?
((status == 0)) || fail "--pick exited with $status after a monitor went"
grep -qx 'HEX: #FF00FF' "$OUT" || fail "picked '$(cat "$OUT")' after a monitor went"
log "pick_monitors: an unplugged monitor took its part of the overlay, the pick went on"
