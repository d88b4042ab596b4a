#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Contrast of two real windows' colours in a real X session: a grey xterm (#777777) and a white
# one. `prismal --contrast --pick` picks both and prints the pair; the Contrast window's "Pick
# Both" takes the text and then the background, and its verdicts are read over AT-SPI as a
# screen reader reads them.
# Usage (inside with-xvfb.sh): contrast.sh PATH_TO_PRISMAL
set -euo pipefail
source "$(dirname "$0")/x11session.sh"
prismal=$1

start_window_manager
xterm -geometry 30x8+100+100 -bg '#777777' -fg '#777777' -title grey-one -e sleep 300 &
GREY_PID=$!
xterm -geometry 30x8+600+100 -bg '#FFFFFF' -fg '#FFFFFF' -title white-one -e sleep 300 &
WHITE_PID=$!
trap 'kill "$GREY_PID" "$WHITE_PID" 2>/dev/null || true; stop_all' EXIT
visible_window '^grey-one$' >/dev/null || fail "the grey xterm did not appear"
visible_window '^white-one$' >/dev/null || fail "the white xterm did not appear"
export XDG_STATE_HOME=$SESSION_DIR/state

# pick_at X Y: on the overlay that is open now, the pointer onto X Y and a click; waits for it
# to go.
pick_at() {
    local overlay
    overlay=$(visible_window '^Pick a Colour$') || fail "no pick overlay appeared"
    wait_focused "$overlay" || session_fail "the overlay did not get the focus"
    xdotool mousemove "$(($1 + 1))" "$2"
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool click 1
    local deadline=$((SECONDS + SESSION_DEADLINE))
    while xdotool search --onlyvisible --name '^Pick a Colour$' 2>/dev/null | grep -qx "$overlay"; do
        ((SECONDS < deadline)) || fail "the overlay stayed after the click"
        sleep 0.1
    done
}

# The command line: the text first, then the background.
"$prismal" --contrast --pick --json --level aa >"$SESSION_DIR/out" 2>"$PRISMAL_ERR" &
PICK_PID=$!
pick_at 200 160
pick_at 700 160
status=0
wait "$PICK_PID" || status=$?
((status == 4)) || fail "--contrast --pick --level aa exited $status, expected 4 (fails)"
python3 - "$SESSION_DIR/out" <<'PY' || fail "--contrast --pick printed: $(cat "$SESSION_DIR/out")"
import json, sys
d = json.load(open(sys.argv[1]))
assert (d["text"], d["background"], d["ratio_text"]) == ("#777777", "#FFFFFF", "4.47:1"), d
assert d["aa_large"] and not d["aa"] and d["passes"] is False, d
PY

# The window, from the desktop entry's command: Pick Both, then the verdicts by name.
start_accessibility
"$prismal" --contrast-window >/dev/null 2>"$PRISMAL_ERR" &
PRISMAL_PID=$!
CONTRAST=$(visible_window '^Contrast$') || fail "--contrast-window opened no Contrast window"
MAIN_WINDOW=$(visible_window '^Prismal$') || fail "the main window did not open with it"
click_named Contrast "Pick Both"
pick_at 200 160
pick_at 700 160
visible_window '^Contrast$' >/dev/null || fail "the Contrast window did not come back"

# readable_names: every named control of the program's showing windows.
readable_names() { /usr/bin/python3 "$E2E_HERE/atspi_find.py" "$PRISMAL_PID" --list | cut -f3; }
deadline=$((SECONDS + SESSION_DEADLINE))
until readable_names | grep -qx 'Contrast ratio 4.47:1'; do
    ((SECONDS < deadline)) || fail "the ratio never read 4.47:1: $(readable_names | grep -i contrast)"
    sleep 0.2
done
names=$(readable_names)
for verdict in 'AA normal text (4.5:1): fails' 'AAA normal text (7:1): fails' \
    'AA large text (3:1): passes' 'AAA large text (4.5:1): fails' \
    'UI components and graphics (3:1): passes'; do
    grep -qxF "$verdict" <<<"$names" || fail "no control reads '$verdict'"
done
grep -qx 'Text #767676 passes AA, 4.5:1' <<<"$names" ||
    fail "the suggestion's button does not say what it does"

wait_focused "$CONTRAST" || fail "the Contrast window did not take the focus"
xdotool key Escape
end_prismal

# The pick that changed a colour went into the history (the white background was white
# already: a pick of the same colour changes nothing).
[[ $("$prismal" --history | head -n2 | tr '\n' ' ') == '#777777 #FFFFFF ' ]] ||
    fail "the picks are not in the history: $("$prismal" --history | head -n3 | tr '\n' ' ')"
log "contrast: all checks passed"
