#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X11 capture backend, clipboard and window hints in a real X server: first with no window
# manager, then under openbox, with and without a foreign window (an xterm of a known colour)
# to capture.
# Usage: x11_capture.sh PATH_TO_platform_x11_tests
set -euo pipefail

if [[ -z ${PRISMAL_X11_SESSION:-} ]]; then
    for tool in xvfb-run openbox xterm xdotool xprop xclip; do
        if ! command -v "$tool" >/dev/null; then
            # Under CI everything is installed: a missing tool fails the run there.
            [[ ${CI:-} == true ]] && { echo "FAIL: $tool is not installed (CI=true)"; exit 1; }
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    PRISMAL_X11_SESSION=1 PRISMAL_XVFB_SCREEN=1024x768x24 \
        exec "$(dirname "$0")/../e2e/with-xvfb.sh" "$0" "$@"
fi

source "$(dirname "$0")/../e2e/x11session.sh"

tests=$1
export QT_QPA_PLATFORM=xcb

XTERM_PID=""
stop_xterm() {
    if [[ -n $XTERM_PID ]]; then
        kill "$XTERM_PID" 2>/dev/null || true
        wait "$XTERM_PID" 2>/dev/null || true
        XTERM_PID=""
    fi
}
trap 'stop_xterm; stop_all' EXIT

# start_xterm: an xterm in the test colour, mapped; prints nothing, sets XTERM_WINDOW.
start_xterm() {
    xterm -bg '#0AC805' -geometry 60x20+40+40 &
    XTERM_PID=$!
    XTERM_WINDOW=$(timeout "$SESSION_DEADLINE" xdotool search --sync --onlyvisible \
        --pid "$XTERM_PID" 2>/dev/null | head -n1 || true)
    [[ -n $XTERM_WINDOW ]] || fail "the xterm did not appear"
}

run_tests() {
    log "$1"
    "$tests" --gtest_filter="$2"
}

run_tests "no window manager, no window" 'NoActiveWindow.*'

start_xterm
timeout "$SESSION_DEADLINE" xdotool windowfocus --sync "$XTERM_WINDOW" ||
    fail "the xterm did not get the focus"
run_tests "no window manager, the xterm focused" 'ActiveWindow.*'
stop_xterm

start_window_manager
run_tests "openbox, no window" 'NoActiveWindow.*:Clipboard.*'

start_xterm
wait_focused "$XTERM_WINDOW" || session_fail "the xterm did not become the active window"
run_tests "openbox, the xterm active" 'ActiveWindow.*'
stop_xterm

run_tests "openbox, our own windows" 'SkipTaskbar.*'
