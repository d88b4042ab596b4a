#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Paste Colour and Copy As in a real X session with the real clipboard: a CSS colour put on
# the clipboard by another program (xclip) becomes the current colour with Ctrl+Shift+V, and
# the swatch's Copy As gives it back in a notation and in a template of the user's settings.
# Usage (inside xvfb-run): notations.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"

scratch=$(mktemp -d)
trap 'stop_all; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config
mkdir -p "$XDG_CONFIG_HOME/prismal"
printf '[templates]\nscss="$brand: {css-hex-lower};"\n' >"$XDG_CONFIG_HOME/prismal/prismal.conf"

start_window_manager
start_prismal "$1"
xdotool windowactivate --sync "$MAIN_WINDOW" || true

# Another program owns the clipboard with a CSS colour: CSS Color 4's oklch() of red.
printf '%s' ' oklch(62.796% 0.25768 29.2339) ' | xclip -selection clipboard -i
sleep 0.3
xdotool key --clearmodifiers ctrl+shift+v
sleep 0.5
click_named Prismal "Copy HEX"
expect_clipboard "#FF0000"
log "notations: Ctrl+Shift+V pasted the clipboard's oklch() as the current colour"

# Copy As from the HEX summary's context menu, by keys: its last two entries are Copy As and
# Paste Colour; in the submenu the first is CSS rgb() and the last the template.
open_copy_as() {
    move_to Prismal "HEX summary"
    xdotool click 3
    sleep 0.5
    xdotool mousemove --window "$MAIN_WINDOW" 5 5
    xdotool key Up Up Right
    sleep 0.3
}
open_copy_as
xdotool key Return
expect_clipboard "rgb(255 0 0)"
log "notations: Copy As > CSS rgb() copied the colour"
open_copy_as
xdotool key Up Return
expect_clipboard '$brand: #ff0000;'
log "notations: Copy As > the user's template copied the colour"

# CSS Color 5 and math functions read the same way: a mix, relative to a colour, with calc().
printf '%s' 'color-mix(in srgb, rgb(from red r g calc(b + 255)), blue 50%)' |
    xclip -selection clipboard -i
sleep 0.3
xdotool key --clearmodifiers ctrl+shift+v
sleep 0.5
click_named Prismal "Copy HEX"
expect_clipboard "#8000FF"
log "notations: Ctrl+Shift+V pasted a color-mix() of a relative colour"
