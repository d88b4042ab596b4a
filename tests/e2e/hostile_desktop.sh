#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program in a real X session started in ways a desktop or a script may start it: with its
# standard output closed (the X connection must not take descriptor 1), and read for the
# application id by which the desktop matches its window to the launcher.
# Usage (inside xvfb-run): hostile_desktop.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"

scratch=$(mktemp -d)
trap 'stop_all; rm -rf "$scratch"' EXIT

# wait_for_exit WANT: the program's exit status, which must be WANT, within the deadline.
wait_for_exit() {
    local want=$1 code=0 deadline=$((SECONDS + SESSION_DEADLINE))
    while kill -0 "$PRISMAL_PID" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "prismal did not end (hung with its output closed?)"
        sleep 0.1
    done
    wait "$PRISMAL_PID" || code=$?
    PRISMAL_PID=
    [[ $code == "$want" ]] || fail "prismal exited $code, expected $want: $(cat "$scratch/err")"
}

start_window_manager

# The application id, on the main window as the desktop reads it.
start_prismal "$1"
app_id=example.larkwell.Prismal
xprop -id "$MAIN_WINDOW" _GTK_APPLICATION_ID | grep -qF "= \"$app_id\"" ||
    fail "_GTK_APPLICATION_ID: $(xprop -id "$MAIN_WINDOW" _GTK_APPLICATION_ID)"
xprop -id "$MAIN_WINDOW" _KDE_NET_WM_DESKTOP_FILE | grep -qF "= \"$app_id\"" ||
    fail "_KDE_NET_WM_DESKTOP_FILE: $(xprop -id "$MAIN_WINDOW" _KDE_NET_WM_DESKTOP_FILE)"
xprop -id "$MAIN_WINDOW" WM_CLASS | grep -qF '= "prismal", ' ||
    fail "WM_CLASS: $(xprop -id "$MAIN_WINDOW" WM_CLASS)"
log "hostile desktop: the main window carries the desktop file's id"
xdotool key --clearmodifiers alt+F4
wait_for_exit 0

# --print with standard output closed: the colour cannot be written, which is said on stderr
# and in the exit status; the program neither writes into its X connection nor waits on it.
cat >"$scratch/print-closed" <<WRAPPER
#!/bin/sh
exec "$1" --print >&- 2>"$scratch/err"
WRAPPER
chmod +x "$scratch/print-closed"
start_prismal "$scratch/print-closed"
xdotool windowactivate --sync "$MAIN_WINDOW" || true
xdotool key --clearmodifiers alt+F4
wait_for_exit 1
# Qt may say something of its own (a missing XDG_RUNTIME_DIR), and a sanitizer build its summary.
grep -qxF "prismal: the colour could not be written" "$scratch/err" ||
    fail "with stdout closed, stderr was '$(cat "$scratch/err")'"
log "hostile desktop: --print with stdout closed ends with 1 and says why"
