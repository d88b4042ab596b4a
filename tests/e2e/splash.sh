#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the real program: the splash comes first and alone, a key dismisses it, and the
# main window follows. Usage (inside xvfb-run): splash.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"

start_window_manager
"$1" >/dev/null 2>&1 &
PRISMAL_PID=$!

splash=""
for _ in $(seq 200); do
    splash=$(xdotool search --onlyvisible --pid "$PRISMAL_PID" 2>/dev/null | head -n1 || true)
    [[ -n $splash ]] && break
    sleep 0.1
done
[[ -n $splash ]] || fail "no window appeared"
sleep 0.5
count=$(xdotool search --onlyvisible --pid "$PRISMAL_PID" 2>/dev/null | wc -l)
[[ $count -eq 1 ]] || fail "expected the splash alone, saw $count windows"
name=$(xdotool getwindowname "$splash")
[[ -z $name || $name == prismal ]] || fail "the splash has the caption '$name'"
xprop -id "$splash" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the splash is not kept out of the task bar"
if visible_window '^Prismal$' 1 >/dev/null; then
    fail "the main window is visible before the splash is dismissed"
fi

xdotool windowactivate --sync "$splash" 2>/dev/null || true
xdotool key --window "$splash" a
main=$(visible_window '^Prismal$' 100) || fail "the main window did not follow the splash"
sleep 0.3
count=$(xdotool search --onlyvisible --pid "$PRISMAL_PID" 2>/dev/null | wc -l)
[[ $count -eq 1 ]] || fail "the splash is still there ($count windows)"
log "splash first, dismissed by a key, main window $main shown"
