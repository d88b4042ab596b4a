#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program driven by the keyboard alone, as a user without a pointer drives it: from
# the splash to a converted CMYK entry, an assigned scheme colour and a copied tag. Not one
# pointer event: xdotool only presses keys, into whichever window has the keyboard focus.
# Usage (inside xvfb-run): keyboard.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/keysession.sh"

start_window_manager
# The splash takes the keyboard focus itself as it appears; Enter dismisses it.
start_prismal_by_keys "$1"
log "keyboard: Enter dismissed the splash"

# The focus starts in the red field (tab place 0). The notation options (places 20 to 22) are
# one stop of the tab order, as an option group is, the 18th: Down twice selects "CMYK Values",
# Tab goes on to "Enter Values", Enter opens the dialog with its button focused; Tab to the
# first field.
press Tab 17
press Down 2
press Tab
press Return
visible_window '^CMYK$' >/dev/null || fail "Enter on Enter Values did not open the CMYK dialog"
press Tab
xdotool type --delay 50 "0"
press Tab
xdotool type --delay 50 "100"
press Tab
xdotool type --delay 50 "100"
press Tab
xdotool type --delay 50 "0"
# Enter in the field converts and closes.
press Return
visible_window '^Prismal$' >/dev/null || fail "Enter in a CMYK field did not convert and return"

# Back on "Enter Values" (tab place 23). The RGB summary's Copy is two places on: copy it.
press Tab 2
press Return
expect_clipboard "255,000,000"
log "keyboard: CMYK 0,100,100,0 converted to red"

# On to the scheme, past the other Copy buttons, About, the sliders and From Screen: its options
# are one stop, entered at "Active Link" (place 38); Down selects "Visited Link" below it. Then
# Assign Current Color, Generate Code, past the tag box to Copy Code To The Clipboard.
press Tab 7
press Down
press Tab
press Return
press Tab
press Return
press Tab 2
press Return
expect_clipboard '<BODY BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#000000" ALINK="#000000" VLINK="#FF0000">'
end_prismal
log "keyboard: scheme colour assigned and the tag copied, without the pointer"
