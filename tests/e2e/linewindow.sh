#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced after x11session.sh: the window with the 1-pixel line (linewindow), and where the
# line is on the screen.

# window_corner WINDOW: sets WX and WY to the window's top-left corner on the root.
window_corner() {
    eval "$(xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {print "WX=" $4} /Absolute upper-left Y/ {print "WY=" $4}')"
}

# start_line_window PATH_TO_LINEWINDOW: shows it; sets LINE_PID, LINE (its id), LX and LY (its
# corner) and LINE_Y (the line's row on the screen).
start_line_window() {
    "$1" line-me &
    LINE_PID=$!
    LINE=$(visible_window '^line-me$') || fail "the line window did not appear"
    window_corner "$LINE"
    LX=$WX LY=$WY LINE_Y=$((WY + 37))
}
