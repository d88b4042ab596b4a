#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Print Colour window in the real program: opened from the CMYK summary's context menu with
# a right click, and read over the desktop's accessibility bus as a screen reader reads it (its
# own session bus and accessibility bus, as accessibility.sh has them). HOME is a folder of its
# own, so that only the system's profiles are found: Ghostscript's default comes first.
# Usage (inside xvfb-run): print_colour.sh PATH_TO_PRISMAL
set -euo pipefail
if [[ -z ${PRISMAL_A11Y_SESSION:-} ]]; then
    export PRISMAL_A11Y_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/keysession.sh"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
BUS_LAUNCHER_PID=$!
PRINT_HOME=$(mktemp -d)
trap 'kill "$BUS_LAUNCHER_PID" 2>/dev/null || true; rm -rf "$PRINT_HOME"; stop_all' EXIT

start_window_manager
HOME=$PRINT_HOME XDG_DATA_HOME= start_prismal_by_keys "$1"

# The CMYK summary, found by its name and right-clicked once the colour is set.
summary=$(point_at Prismal "CMYK summary")
/usr/bin/python3 "$(dirname "$0")/print_colour_check.py" "xdotool mousemove $summary click 3" ||
    fail "the Print Colour check failed"
log "print colour: opened from the context menu and read over AT-SPI"
