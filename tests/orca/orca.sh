#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program heard through the real screen reader: Debian's Orca with its default settings
# from a fresh profile, on a D-Bus session and accessibility bus of its own, in the X session
# with-xvfb.sh started. Orca's debug log has a line for every utterance ("SPEECH OUTPUT"); the
# driver presses keys and compares what Orca said with what it should say.
# Usage (inside xvfb-run): orca.sh PATH_TO_PRISMAL PATH_TO_LINEWINDOW
set -euo pipefail
if [[ -z ${PRISMAL_ORCA_SESSION:-} ]]; then
    export PRISMAL_ORCA_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi
here=$(dirname "$0")
source "$here/../e2e/x11session.sh"

command -v orca >/dev/null || fail "orca is not installed (tools/install-deps)"

# A profile nobody has touched: Orca's and speech-dispatcher's settings, caches and sockets in
# folders of this session.
export HOME=$SESSION_DIR/home XDG_CONFIG_HOME=$SESSION_DIR/home/.config
export XDG_DATA_HOME=$SESSION_DIR/home/.local/share XDG_CACHE_HOME=$SESSION_DIR/home/.cache
export XDG_RUNTIME_DIR=$SESSION_DIR/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No sound card here: speech-dispatcher, which Orca starts, plays into ALSA's null device (it
# gives up at start when no audio output opens, and Orca then waits for it).
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
printf '%s\n' 'AudioOutputMethod "alsa"' 'Include "/etc/speech-dispatcher/speechd.conf"' \
    >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export GTK_A11Y=atspi NO_AT_BRIDGE=0

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$SESSION_DIR/bus.log" 2>&1 &
BUS_LAUNCHER_PID=$!
ORCA_PID=""
stop_orca_session() {
    if [[ -n $ORCA_PID ]]; then
        # Orca itself; the terminal it ran in collects it and ends (so that no Orca is left for
        # the next one to find), or is ended after a while.
        local child
        for child in $(pgrep -P "$ORCA_PID" 2>/dev/null || true); do
            kill "$child" 2>/dev/null || true
        done
        for _ in $(seq 50); do
            kill -0 "$ORCA_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$ORCA_PID" 2>/dev/null || true
        wait "$ORCA_PID" 2>/dev/null || true
    fi
    kill "$BUS_LAUNCHER_PID" 2>/dev/null || true
    # speech-dispatcher, when Orca had it started, ends with the session's bus; its own pid file
    # names it otherwise.
    local pidfile=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    [[ -s $pidfile ]] && kill "$(cat "$pidfile")" 2>/dev/null || true
    stop_all
}
trap stop_orca_session EXIT

start_window_manager

# Orca writes its debug log through a buffer, which would hold an utterance back until later
# ones fill it; into a terminal it writes each line at once. So Orca runs in one (script's), and
# script copies each line to the log as it comes.
SPEECH_LOG=$SESSION_DIR/orca-debug.log
# Orca runs once for each user: one that finds another Orca of the same user running (another
# run of this test, say) says so and exits. So this one waits its turn, under a lock of the
# user's that other runs of this test take too, and starts again when another Orca came first
# all the same (two waiters that saw none at the same moment).
other_orca() { pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; }
exec {orca_lock}>"${TMPDIR:-/tmp}/prismal-orca-$(id -u).lock"
flock -w 240 "$orca_lock" || fail "another run of this test held Orca for 4 minutes"
deadline=$((SECONDS + 240))
while :; do
    while other_orca; do
        ((SECONDS < deadline)) || fail "another Orca of this user has run for 4 minutes"
        sleep 1
    done
    : >"$SPEECH_LOG"
    # The lock is this shell's alone: what Orca starts (speech-dispatcher) must not keep it.
    script -q -f -e -c "orca --debug-file=/dev/stdout" "$SPEECH_LOG" </dev/null >/dev/null 2>&1 \
        {orca_lock}>&- &
    ORCA_PID=$!
    sleep 3
    kill -0 "$ORCA_PID" 2>/dev/null && ! grep -q "Another screen reader process" "$SPEECH_LOG" &&
        break
    wait "$ORCA_PID" 2>/dev/null || true
    ORCA_PID=""
    ((SECONDS < deadline)) || fail "Orca did not start: another one came first for 4 minutes"
done
export SPEECH_LOG ORCA_PID

export E2E_LOG=$SESSION_DIR/prismal.log
status=0
/usr/bin/python3 "$here/orca_speech.py" "$1" "$2" {orca_lock}>&- || status=$?
# PRISMAL_ORCA_KEEP=FILE keeps Orca's debug log, to see why it said what it said.
[[ -n ${PRISMAL_ORCA_KEEP:-} ]] && cp "$SPEECH_LOG" "$PRISMAL_ORCA_KEEP"
if ((status != 0)); then
    show_log prismal "$E2E_LOG"
    fail "Orca did not say what it should"
fi
log "orca: every stop heard as it should be"
