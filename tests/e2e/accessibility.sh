#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program read over the desktop's accessibility bus (AT-SPI), as a screen reader reads
# it: a session bus of its own, the accessibility bus it starts, and Qt's bridge switched on.
# Usage (inside xvfb-run): accessibility.sh PATH_TO_PRISMAL
set -euo pipefail
if [[ -z ${PRISMAL_A11Y_SESSION:-} ]]; then
    export PRISMAL_A11Y_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/keysession.sh"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
# The accessibility bus and its registry, as a desktop session starts them.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
BUS_LAUNCHER_PID=$!
trap 'kill "$BUS_LAUNCHER_PID" 2>/dev/null || true; stop_all' EXIT

start_window_manager
# Only keys the script means: the bus's actions drive the rest.
start_prismal_by_keys "$1"

/usr/bin/python3 "$(dirname "$0")/atspi_check.py" || fail "the accessibility check failed"
end_prismal
log "accessibility: every window read over AT-SPI"
