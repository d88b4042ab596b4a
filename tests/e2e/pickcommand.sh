#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced after x11session.sh by the tests of prismal --pick: the command started in the
# background once its overlay takes input, and its end waited for. Needs $prismal, $OUT, $ERR.

# start_pick ARGS...: prismal --pick ARGS in the background, once its overlay takes input.
start_pick() {
    "$prismal" --pick "$@" >"$OUT" 2>"$ERR" &
    PICK_PID=$!
    OVERLAY=$(visible_window '^Pick a Colour$') || {
        show_log prismal "$ERR"
        fail "the overlay did not appear"
    }
    wait_focused "$OVERLAY" || session_fail "the overlay did not get the focus"
    xdotool search --onlyvisible --name '^Prismal$' >/dev/null 2>&1 &&
        fail "the main window opened for --pick"
    return 0
}

# finish_pick STATUS: waits for the pick to end with that exit status.
finish_pick() {
    local status=0
    wait "$PICK_PID" || status=$?
    ((status == $1)) || {
        show_log prismal "$ERR"
        fail "--pick exited with $status, expected $1"
    }
}
