#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in a real X session: type a colour, copy its summaries, read the clipboard.
# Usage (inside xvfb-run): main_window.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"

start_window_manager
start_prismal "$1"
xdotool windowactivate --sync "$MAIN_WINDOW" || true

# Red: select the field and type a new value, keystroke by keystroke.
click_at "$MAIN_WINDOW" $(twips_centre 1800 120 615 375)
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 "128"
xdotool key Tab
sleep 0.3

click_at "$MAIN_WINDOW" $(twips_centre 120 1560 615 255) # the RGB Copy
expect_clipboard "128,000,000"
click_at "$MAIN_WINDOW" $(twips_centre 120 2040 615 255) # the HEX Copy
expect_clipboard "#800000"
click_at "$MAIN_WINDOW" $(twips_centre 120 2520 615 255) # the CMYK Copy
expect_clipboard "0,050,050,050"

log "main window: typed colour copied exactly"
