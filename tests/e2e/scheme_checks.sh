#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scheme's checks in the real program: #777777 text on the default white background gets
# the badge that stands out and the tool tip that says why (read from the tool tip window
# through the accessibility bus), and "Copy as CSS" puts the rule set on the clipboard.
# Usage (inside a D-Bus session, inside xvfb-run): scheme_checks.sh PATH_TO_PRISMAL
set -euo pipefail
here=$(dirname "$0")
source "$here/x11session.sh"

start_window_manager
start_prismal "$1"
xdotool windowactivate --sync "$MAIN_WINDOW" || true

# The current colour to 119,119,119, then to "Text".
click_named Prismal Red
for value in 119 119 119; do
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$value"
    xdotool key Tab
done
sleep 0.3
click_named Prismal Text
click_named Prismal "Assign Current Color"

# The badges sit right of the captions, from 1395 twips into the frame: the failing one is a
# dark box, the passing one dark letters on white.
shot=$(mktemp --suffix=.png)
import -window "$MAIN_WINDOW" "$shot"
brightness() { # LEFT TOP WIDTH HEIGHT in window pixels
    convert "$shot" -crop "$3x$4+$1+$2" -colorspace gray -format '%[fx:mean]' info:
}
text_badge=$(brightness 101 240 80 13)
links_badge=$(brightness 101 264 80 17)
rm -f "$shot"
log "badge brightness: Text $text_badge, Links $links_badge"
awk -v t="$text_badge" -v l="$links_badge" 'BEGIN { exit !(t < 0.5 && l > 0.8) }' ||
    fail "the Text badge does not stand out (Text $text_badge, Links $links_badge)"

# Its tool tip, hovered over as a user would.
move_to Prismal Text
sleep 0.2
xdotool mousemove_relative 3 0
tip=$(/usr/bin/python3 "$here/atspi_tooltip.py" prismal 10) || fail "no tool tip shown"
want="Text on background: 4.47:1 — fails AA for normal text; passes AA for large text only"
[[ $tip == "$want" ]] || fail "tool tip reads '$tip', expected '$want'"
log "scheme: the #777777 text badge stands out and its tool tip says 4.47:1"

# Copy as CSS: the last entry of the tag field's context menu.
move_to Prismal "Page tag"
xdotool click 3
sleep 0.5
xdotool key Up Return
expect_clipboard "body { background-color: #FFFFFF; color: #777777; }
a:link { color: #000000; }
a:visited { color: #000000; }
a:active { color: #000000; }"
end_prismal
log "scheme: Copy as CSS put the rule set on the clipboard"
