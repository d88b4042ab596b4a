#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The pick key's listener under Xvfb (1920 x 1080) with openbox: its memory and processor time
# while it waits (read from /proc over IDLE seconds), and key press → overlay taking input (the
# overlay holds the focus; the press sent through XTEST by a resident process) beside `prismal --pick` started from a shell → the same, in the same
# session, the runs alternating. Both are timed by the same focus check, so its cost enters
# both alike. Goals: at most 8 MiB resident, 0 ms of processor time idle, and a median at most
# 1.1 times the shell's.
#
#   bench/pick_key.sh [BUILD_DIR]    (default: build; RUNS=N, 10; IDLE=S, 60)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-10} idle=${IDLE:-60}
prismal=$build/src/startup/prismal
[[ -x $prismal && -x $build/src/startup/prismal-pick-key ]] || {
    echo "pick_key.sh: the program is missing: cmake --preset default && cmake --build build" >&2
    exit 2
}
if [[ -z ${PICK_KEY_IN_X:-} ]]; then
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1920x1080x24 -noreset" \
        env PICK_KEY_IN_X=1 RUNS="$runs" IDLE="$idle" "$0" "$build"
fi
source "$here/../tests/e2e/x11session.sh"
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state QT_QPA_PLATFORM=xcb
LISTENER=""
trap '[[ -n $LISTENER ]] && kill "$LISTENER"; kill "${XTERM_PID:-0}" 2>/dev/null; stop_all; rm -rf "$work"' EXIT
start_window_manager
xterm -fullscreen -bg '#0AC805' -title behind -e sleep 900 &
XTERM_PID=$!
visible_window '^behind$' >/dev/null || fail "the xterm did not appear"

"$prismal" --pick-key 2>"$work/listener.log" &
LISTENER=$!
for _ in $(seq 300); do grep -q 'press Super+Shift+P' "$work/listener.log" && break; sleep 0.1; done
grep -q 'press Super+Shift+P' "$work/listener.log" || fail "the listener did not start"

ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$LISTENER/stat"; }
before=$(cpu)
sleep "$idle"
after=$(cpu)
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$LISTENER/status")
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$LISTENER/status")

now() { date +%s%N; }
# until_focused: waits until the overlay holds the input focus.
until_focused() {
    until [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == "Pick a Colour" ]]; do :; done
}
# until_closed: Escape on the overlay, then waits until it is gone.
until_closed() {
    xdotool key Escape
    while xdotool search --onlyvisible --name '^Pick a Colour$' >/dev/null 2>&1; do sleep 0.05; done
    sleep 0.3
}
# The key goes from one resident process (keysend.py), which says when the press left.
coproc KEYS { exec /usr/bin/python3 "$here/keysend.py"; }
by_key() {
    local t0
    echo >&"${KEYS[1]}"
    read -r t0 <&"${KEYS[0]}"
    until_focused
    echo $((($(now) - t0) / 1000000)) >>"$work/key"
    until_closed
}
by_shell() {
    local t0 pid
    t0=$(now)
    "$prismal" --pick >/dev/null 2>&1 &
    pid=$!
    until_focused
    echo $((($(now) - t0) / 1000000)) >>"$work/shell"
    until_closed
    wait "$pid" || true
}
by_key
by_shell
: >"$work/key"
: >"$work/shell"
for ((i = 1; i <= runs; ++i)); do
    if ((i % 2)); then by_key; by_shell; else by_shell; by_key; fi
done
median() { sort -g "$work/$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -g "$work/$1" | awk 'NR == 1 { a = $1 } { b = $1 } END { print a "-" b }'; }
k=$(median key) s=$(median shell)
cpu_ms=$(((after - before) * 1000 / ticks))
echo
echo "the pick key's listener, idle $idle s:"
awk -v r="$rss" -v h="$hwm" 'BEGIN { printf "  resident %.1f MiB (peak %.1f MiB); goal <= 8 MiB: %s\n", r / 1024, h / 1024, (h <= 8192) ? "met" : "MISSED" }'
echo "  processor time $cpu_ms ms; goal 0 ms: $( ((cpu_ms == 0)) && echo met || echo MISSED)"
echo "to the overlay taking input, 1920 x 1080, medians of $runs runs:"
echo "  key press      $k ms ($(range key) ms)"
echo "  prismal --pick $s ms ($(range shell) ms)"
awk -v k="$k" -v s="$s" 'BEGIN { printf "  ratio %.2fx; goal <= 1.1x: %s\n", k / s, (k / s <= 1.1) ? "met" : "MISSED" }'
