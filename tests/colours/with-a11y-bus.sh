#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with the desktop's accessibility bus up (inside dbus-run-session and an X
# session), so that Qt turns its accessibility on and sends the events a screen reader gets.
set -euo pipefail
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; wait "$launcher" 2>/dev/null || true' EXIT
"$@"
