#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Helpers for the end-to-end tests, sourced inside an X server that xvfb-run started:
# a window manager, the program, and ways to find its windows and read the clipboard.
# Every wait for the session has the same generous deadline: a fresh machine's first run, with
# every core busy, is slow, and a test that gives up early only reports the machine's load.
set -euo pipefail

SESSION_DEADLINE=${PRISMAL_SESSION_DEADLINE:-30}
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/prismal-e2e.XXXXXX")
# The program's standard error, kept to be read for a sanitizer's report (see end_prismal).
PRISMAL_ERR=$SESSION_DIR/prismal.err
# A runtime folder of the session's own: the accessibility bus puts its socket there, and
# without one in ~/.cache/at-spi, where every other session of the user (tests run at once)
# would take it over. The session bus hands it on to the services it starts.
export XDG_RUNTIME_DIR=$SESSION_DIR/run
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# Settings, history and palettes of the session's own: the user's are never read (a sample size
# left there by a pick made by hand changed what the picks here read) nor written. A script that
# wants its own sets them after this.
export XDG_CONFIG_HOME=$SESSION_DIR/config XDG_STATE_HOME=$SESSION_DIR/state
export XDG_DATA_HOME=$SESSION_DIR/data
if [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
    dbus-send --session --type=method_call --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.UpdateActivationEnvironment \
        "dict:string:string:XDG_RUNTIME_DIR,$XDG_RUNTIME_DIR" || true
fi

log() { echo "e2e: $*" >&2; }

fail() {
    log "FAIL: $*"
    show_log prismal "$PRISMAL_ERR"
    exit 1
}

# show_log NAME FILE: a log on standard error, when there is one.
show_log() {
    if [[ -s $2 ]]; then
        log "$1's log:"
        sed 's/^/    /' "$2" >&2
    fi
}

# session_fail MESSAGE: fails with the window manager's own words (with-xvfb.sh adds the X
# server's).
session_fail() {
    show_log openbox "$SESSION_DIR/openbox.log"
    fail "$*"
}

# An X session that could not be set up, before anything was tested: with-xvfb.sh tries once
# more on a fresh server for this status (EX_TEMPFAIL).
SESSION_UNUSABLE=75
session_unusable() {
    show_log openbox "$SESSION_DIR/openbox.log"
    log "FAIL: $*"
    exit "$SESSION_UNUSABLE"
}

# The X server answers (xvfb-run waits for it, a server started by hand may not have).
wait_for_display() {
    local deadline=$((SECONDS + SESSION_DEADLINE))
    until xprop -root >/dev/null 2>&1; do
        ((SECONDS < deadline)) || session_unusable "the X server on $DISPLAY does not answer"
        sleep 0.1
    done
}

start_window_manager() {
    wait_for_display
    openbox --sm-disable >"$SESSION_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    local deadline=$((SECONDS + SESSION_DEADLINE))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$WM_PID" 2>/dev/null ||
            session_unusable "openbox exited before it managed the screen on $DISPLAY"
        ((SECONDS < deadline)) ||
            session_unusable "openbox did not start within $SESSION_DEADLINE s on $DISPLAY"
        sleep 0.1
    done
}

# The window with the input focus: none (the root or pointer root) prints nothing.
focused_window() {
    local id
    id=$(xdotool getwindowfocus 2>/dev/null) || return 0
    [[ $id =~ ^[0-9]+$ ]] && ((id > 1)) && echo "$id"
    return 0
}

# wait_focused WINDOW [SECONDS]: waits until the window has the input focus, asking the window
# manager for it now and then; fails (returns 1) when the deadline passes first.
wait_focused() {
    local window=$1 deadline=$((SECONDS + ${2:-$SESSION_DEADLINE})) next=$SECONDS
    while [[ $(focused_window) != "$window" ]]; do
        ((SECONDS < deadline)) || return 1
        if ((SECONDS >= next)); then
            xdotool windowactivate "$window" >/dev/null 2>&1 || true
            next=$((SECONDS + 1))
        fi
        sleep 0.1
    done
}

# The visible windows of the program, one id a line.
program_windows() {
    xdotool search --onlyvisible --pid "$PRISMAL_PID" 2>/dev/null || true
}

# The program's visible splash, looked up now: its window that is not the main window.
splash_window() {
    local id
    for id in $(program_windows); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null || echo Prismal) != Prismal ]] || continue
        echo "$id"
        return 0
    done
}

# press_key_on WINDOW KEY: a key press as the keyboard makes it, once the window has the focus.
# The key goes through XTEST to the focused window, never to the window's id: a key that
# closes the window would otherwise have its release sent to a window already gone (BadWindow).
# Returns 1 when the window did not get the focus.
press_key_on() {
    wait_focused "$1" "${3:-$SESSION_DEADLINE}" || return 1
    xdotool key "$2"
}

# visible_window NAME_REGEX [TRIES]: prints the id of a visible window whose name matches,
# looking every tenth of a second.
visible_window() {
    local name=$1 tries=${2:-300}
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

# dismiss_splash KEY: the key on the splash, which is looked up afresh each time (never an id
# from before), until the main window shows; fails at the deadline.
dismiss_splash() {
    local key=$1 deadline=$((SECONDS + SESSION_DEADLINE))
    while ((SECONDS < deadline)); do
        if MAIN_WINDOW=$(visible_window '^Prismal$' 1); then
            return 0
        fi
        kill -0 "$PRISMAL_PID" 2>/dev/null || fail "prismal exited early"
        local splash
        splash=$(splash_window)
        if [[ -n $splash ]] && press_key_on "$splash" "$key" 2; then
            # One key is enough: give the program time to answer it before another.
            MAIN_WINDOW=$(visible_window '^Prismal$' 100) && return 0
        fi
        sleep 0.1
    done
    session_fail "the main window did not follow the splash"
}

# The accessibility bus, through which click_named finds the controls: up before the program
# starts, since Qt looks for it only then. Needs a session bus (the tests run in
# dbus-run-session).
start_accessibility() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || session_unusable "no accessibility bus"
}

# The program shows a splash first (when it has one): dismiss it with a key, then wait for the
# main window.
start_prismal() {
    start_accessibility
    "$1" >"${E2E_LOG:-/dev/null}" 2>"$PRISMAL_ERR" &
    PRISMAL_PID=$!
    local deadline=$((SECONDS + SESSION_DEADLINE))
    until [[ -n $(program_windows) ]]; do
        kill -0 "$PRISMAL_PID" 2>/dev/null || fail "prismal exited early"
        ((SECONDS < deadline)) || session_fail "no window of the program appeared"
        sleep 0.1
    done
    dismiss_splash Escape
}

# point_at WINDOW NAME [FX FY]: the screen point of the control with that accessible name in
# the window of that title, read over the accessibility bus: its middle, or the given fractions
# of its width and height.
point_at() {
    /usr/bin/python3 "$E2E_HERE/atspi_find.py" "$PRISMAL_PID" "$@" ||
        fail "no control '$2' in the window '$1'"
}

# move_to WINDOW NAME [FX FY]: the pointer onto the control.
move_to() {
    local at
    at=$(point_at "$@")
    xdotool mousemove --sync ${at}
    sleep 0.2
}

# click_named WINDOW NAME [FX FY]: a left click on the control, as a user clicks it.
click_named() {
    move_to "$@"
    xdotool click 1
    sleep 0.2
}

# start_fake_notifications RECORD: the stand-in notification service (fake_notifications.py) on
# the session bus, writing to RECORD (emptied first); sets FAKE_NOTIFY_PID. Fails when it does
# not start.
start_fake_notifications() {
    : >"$1"
    coproc NOTIFY { exec /usr/bin/python3 "$E2E_HERE/fake_notifications.py" "$1"; }
    # Bash forgets a coprocess's variables once it has ended: kept in a name of our own.
    FAKE_NOTIFY_PID=$NOTIFY_PID
    local ready=""
    read -r -t 20 ready <&"${NOTIFY[0]}" || true
    [[ $ready == READY ]] || fail "the stand-in notification service did not start"
}

clipboard_text() { xclip -o -selection clipboard 2>/dev/null || true; }

# expect_clipboard TEXT: the clipboard holds exactly TEXT, to its last character ($(...) alone
# would drop a trailing line break the program put there).
expect_clipboard() {
    local want=$1 got="" deadline=$((SECONDS + SESSION_DEADLINE))
    # By the session's deadline, not by a count of looks: on a busy machine the program may
    # take seconds to answer the click that copies.
    while ((SECONDS < deadline)); do
        got=$(clipboard_text; printf .)
        got=${got%.}
        [[ $got == "$want" ]] && return 0
        sleep 0.1
    done
    fail "clipboard holds '$(printf %q "$got")', expected '$(printf %q "$want")'"
}

# A sanitizer's report in the program's standard error, printed; nothing when there is none.
sanitizer_report() {
    grep -E -A 30 'ERROR: [A-Za-z]+Sanitizer|SUMMARY: [A-Za-z]+Sanitizer|runtime error:' \
        "$PRISMAL_ERR" 2>/dev/null || true
}

# end_prismal: closes the main window as the desktop does (openbox's Alt+F4), and checks that
# the program then ends by itself, with status 0 and no sanitizer report on its stderr. Without
# this the sanitizer build would only ever see the program killed.
end_prismal() {
    wait_focused "$MAIN_WINDOW" || fail "the main window did not take the focus to be closed"
    xdotool key --clearmodifiers alt+F4
    local deadline=$((SECONDS + SESSION_DEADLINE)) status=0
    while kill -0 "$PRISMAL_PID" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "prismal did not end when its main window closed"
        sleep 0.1
    done
    wait "$PRISMAL_PID" || status=$?
    PRISMAL_PID=
    local report
    report=$(sanitizer_report)
    [[ -z $report ]] || fail "a sanitizer reported: $report"
    ((status == 0)) || fail "prismal exited with status $status"
}

stop_all() {
    [[ -n ${PRISMAL_PID:-} ]] && kill "$PRISMAL_PID" 2>/dev/null || true
    [[ -n ${WM_PID:-} ]] && kill "$WM_PID" 2>/dev/null || true
    rm -rf "$SESSION_DIR"
}
trap stop_all EXIT
