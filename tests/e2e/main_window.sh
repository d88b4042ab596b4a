#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in a real X session: type a colour, copy its summaries, read the clipboard.
# Usage (inside xvfb-run): main_window.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"

start_window_manager
start_prismal "$1"
wait_focused "$MAIN_WINDOW" || session_fail "the main window did not get the focus"

# Red: select the field and type a new value, keystroke by keystroke.
click_at "$MAIN_WINDOW" $(twips_centre 1800 120 615 375)
wait_focused "$MAIN_WINDOW" || session_fail "the main window lost the focus"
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

# The page scheme: the current colour to "Links", then the tag, copied and read by a real HTML
# parser.
click_at "$MAIN_WINDOW" $(twips_centre 240 3960 1215 255)  # "Links", inside the frame
click_at "$MAIN_WINDOW" $(twips_centre 120 5160 1935 375)  # Assign Current Color
click_at "$MAIN_WINDOW" $(twips_centre 2160 5160 1935 375) # Generate Code
click_at "$MAIN_WINDOW" $(twips_centre 120 6480 3975 375)  # Copy Code To The Clipboard
expect_clipboard '<BODY BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#800000" ALINK="#000000" VLINK="#000000">'
clipboard_text | python3 -c '
import sys
from html.parser import HTMLParser

class Body(HTMLParser):
    attrs = None
    def handle_starttag(self, tag, attrs):
        if tag == "body":
            Body.attrs = dict(attrs)

Body().feed(sys.stdin.read())
want = {"bgcolor": "#FFFFFF", "text": "#000000", "link": "#800000",
        "alink": "#000000", "vlink": "#000000"}
sys.exit(0 if Body.attrs == want else "parsed " + repr(Body.attrs))
' || fail "the tag does not parse to the scheme"
log "main window: the BODY tag parses to the scheme"

# An edited HEX summary assigned to "Visited Link" stays inside its attribute: the tag is still
# one start tag with the five attributes, the edited text their value.
click_at "$MAIN_WINDOW" $(twips_centre 1440 2040 1335 375) # the HEX summary
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '"><script>x</script>'
click_at "$MAIN_WINDOW" $(twips_centre 240 4680 1215 255)  # "Visited Link", inside the frame
click_at "$MAIN_WINDOW" $(twips_centre 120 5160 1935 375)  # Assign Current Color
click_at "$MAIN_WINDOW" $(twips_centre 2160 5160 1935 375) # Generate Code
click_at "$MAIN_WINDOW" $(twips_centre 120 6480 3975 375)  # Copy Code To The Clipboard
expect_clipboard '<BODY BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#800000" ALINK="#000000" VLINK="&quot;&gt;&lt;script&gt;x&lt;/script&gt;">'
clipboard_text | python3 -c '
import sys
from html.parser import HTMLParser

class Tags(HTMLParser):
    seen = []
    def handle_starttag(self, tag, attrs):
        Tags.seen.append((tag, dict(attrs)))
    def handle_data(self, data):
        Tags.seen.append(("data", data))

Tags().feed(sys.stdin.read())
want = [("body", {"bgcolor": "#FFFFFF", "text": "#000000", "link": "#800000",
                  "alink": "#000000", "vlink": "\"><script>x</script>"})]
sys.exit(0 if Tags.seen == want else "parsed " + repr(Tags.seen))
' || fail "an edited summary broke out of its attribute"
end_prismal
log "main window: an edited summary stays inside its attribute"
