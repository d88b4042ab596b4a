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
deadline=$((SECONDS + SESSION_DEADLINE))
until splash=$(program_windows | head -n1) && [[ -n $splash ]]; do
    ((SECONDS < deadline)) || session_fail "no window appeared"
    sleep 0.1
done
sleep 0.5
count=$(program_windows | wc -l)
[[ $count -eq 1 ]] || fail "expected the splash alone, saw $count windows"
name=$(xdotool getwindowname "$splash")
[[ -z $name || $name == prismal ]] || fail "the splash has the caption '$name'"
until xprop -id "$splash" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; do
    ((SECONDS < deadline)) || fail "the splash is not kept out of the task bar"
    sleep 0.1
done
if visible_window '^Prismal$' 1 >/dev/null; then
    fail "the main window is visible before the splash is dismissed"
fi

# The key once the splash has the focus, as a user's keyboard gives it; the splash is looked up
# afresh for every try.
dismiss_splash a
sleep 0.3
count=$(program_windows | wc -l)
[[ $count -eq 1 ]] || fail "the splash is still there ($count windows)"
end_prismal
log "splash first, dismissed by a key, main window $MAIN_WINDOW shown"
