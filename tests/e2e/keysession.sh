#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Helpers for the end-to-end tests that reach the program only through the keyboard (and the
# accessibility bus), sourced after x11session.sh.

# press KEY [COUNT]: a key into whichever window has the keyboard focus, COUNT times; no pointer
# event, and no event sent to a window by its id.
press() {
    local count=${2:-1} i
    for ((i = 0; i < count; i++)); do
        xdotool key "$1"
        sleep 0.1
    done
    sleep 0.2
}

# Starts the program and dismisses its splash with one Enter, into the splash, which takes the
# keyboard focus as it appears; sets PRISMAL_PID and MAIN_WINDOW.
start_prismal_by_keys() {
    "$1" >"${E2E_LOG:-/dev/null}" 2>"$PRISMAL_ERR" &
    PRISMAL_PID=$!
    local splash=""
    for _ in $(seq 200); do
        splash=$(xdotool search --onlyvisible --pid "$PRISMAL_PID" 2>/dev/null | head -n1 || true)
        [[ -n $splash ]] && break
        kill -0 "$PRISMAL_PID" 2>/dev/null || fail "prismal exited early"
        sleep 0.1
    done
    [[ -n $splash ]] || fail "the splash did not appear"
    for _ in $(seq 100); do
        [[ $(xdotool getwindowfocus 2>/dev/null || true) == "$splash" ]] && break
        sleep 0.1
    done
    press Return
    MAIN_WINDOW=$(visible_window '^Prismal$') || fail "Enter on the splash did not show the main window"
}
