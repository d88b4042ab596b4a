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
click_named Prismal Red
wait_focused "$MAIN_WINDOW" || session_fail "the main window lost the focus"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 "128"
xdotool key Tab
sleep 0.3

click_named Prismal "Copy RGB"
expect_clipboard "128,000,000"
click_named Prismal "Copy HEX"
expect_clipboard "#800000"
click_named Prismal "Copy CMYK"
expect_clipboard "0,050,050,050"

log "main window: typed colour copied exactly"

# The page scheme: the current colour to "Links", then the tag, copied and read by a real HTML
# parser.
click_named Prismal Links
click_named Prismal "Assign Current Color"
click_named Prismal "Generate Code"
click_named Prismal "Copy Code To The Clipboard"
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
click_named Prismal "HEX summary"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '"><script>x</script>'
click_named Prismal "Visited Link"
click_named Prismal "Assign Current Color"
click_named Prismal "Generate Code"
click_named Prismal "Copy Code To The Clipboard"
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
