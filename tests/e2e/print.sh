#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `prismal --print` in a real X session: the colour current when the program ends, whichever
# way it ends (Exit, or the main window's close box), is printed on stdout for a script.
# Usage (inside xvfb-run): print.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"

scratch=$(mktemp -d)
trap 'stop_all; rm -rf "$scratch"' EXIT
# start_prismal runs its argument alone, with stdout to E2E_LOG and stderr apart: a wrapper adds
# the option.
cat >"$scratch/prismal-print" <<WRAPPER
#!/bin/sh
exec "$1" --print
WRAPPER
chmod +x "$scratch/prismal-print"
export E2E_LOG=$scratch/out

wait_for_exit() {
    local code=0
    for _ in $(seq 100); do
        kill -0 "$PRISMAL_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PRISMAL_PID" 2>/dev/null && fail "prismal did not end"
    wait "$PRISMAL_PID" || code=$?
    PRISMAL_PID=
    local report
    report=$(sanitizer_report)
    [[ -z $report ]] || fail "a sanitizer reported: $report"
    [[ $code == 0 ]] || fail "prismal --print exited $code"
}

start_window_manager

# A typed red, then Exit.
start_prismal "$scratch/prismal-print"
xdotool windowactivate --sync "$MAIN_WINDOW" || true
click_named Prismal Red
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 "128"
xdotool key Tab
sleep 0.3
click_named Prismal Exit
wait_for_exit
[[ $(cat "$scratch/out") == "#800000" ]] || fail "after Exit it printed '$(cat "$scratch/out")'"
log "print: the colour printed after Exit"

# The design colour, then the window manager's close (Alt+F4 in openbox).
start_prismal "$scratch/prismal-print"
xdotool windowactivate --sync "$MAIN_WINDOW" || true
xdotool key --clearmodifiers alt+F4
wait_for_exit
[[ $(cat "$scratch/out") == "#000000" ]] || fail "after the close it printed '$(cat "$scratch/out")'"
log "print: the colour printed after the main window was closed"
