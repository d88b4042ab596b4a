#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Helpers for the end-to-end tests, sourced inside an X server that xvfb-run started:
# a window manager, the program, and ways to find its windows and read the clipboard.
set -euo pipefail

log() { echo "e2e: $*" >&2; }

fail() {
    log "FAIL: $*"
    exit 1
}

start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        sleep 0.1
    done
    fail "openbox did not start"
}

# visible_window NAME_REGEX [TRIES]: prints the id of a visible window whose name matches,
# looking every tenth of a second.
visible_window() {
    local name=$1 tries=${2:-200}
    for _ in $(seq "$tries"); do
        local id
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The program shows a splash first (when it has one): dismiss it with a key, then wait for the
# main window.
start_prismal() {
    "$1" >"${E2E_LOG:-/dev/null}" 2>&1 &
    PRISMAL_PID=$!
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        if MAIN_WINDOW=$(visible_window '^Prismal$' 5); then
            return 0
        fi
        local splash
        splash=$(xdotool search --onlyvisible --pid "$PRISMAL_PID" 2>/dev/null | head -n1 || true)
        if [[ -n $splash ]]; then
            xdotool windowactivate --sync "$splash" 2>/dev/null || true
            xdotool key --window "$splash" Escape 2>/dev/null || true
        fi
        kill -0 "$PRISMAL_PID" 2>/dev/null || fail "prismal exited early"
        sleep 0.2
    done
    fail "the main window did not appear"
}

# click_at WINDOW X Y: a left click at window-relative logical pixels.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
}

clipboard_text() { xclip -o -selection clipboard 2>/dev/null || true; }

expect_clipboard() {
    local want=$1 got=""
    for _ in $(seq 30); do
        got=$(clipboard_text)
        [[ $got == "$want" ]] && return 0
        sleep 0.1
    done
    fail "clipboard holds '$got', expected '$want'"
}

# The centre of a control placed in twips (15 to a logical pixel).
twips_centre() {
    local left=$1 top=$2 width=$3 height=$4
    echo "$(((left + width / 2) / 15)) $(((top + height / 2) / 15))"
}

stop_all() {
    [[ -n ${PRISMAL_PID:-} ]] && kill "$PRISMAL_PID" 2>/dev/null || true
    [[ -n ${WM_PID:-} ]] && kill "$WM_PID" 2>/dev/null || true
}
trap stop_all EXIT
