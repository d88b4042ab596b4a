#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in its own Xvfb. xvfb-run -a takes the first free display from its starting
# number, so two test runs started at once (two build trees, say) can race for the same one;
# a random starting number from a wide range keeps them apart. The server's own output is
# kept, and shown when the command fails. A command that found the session unusable before it
# tested anything (status 75, see x11session.sh) runs once more, twice at most, on a fresh
# server. PRISMAL_XVFB_SCREEN sets the screen (default 1280x1024x24).
set -euo pipefail
xvfb_log=$(mktemp "${TMPDIR:-/tmp}/prismal-xvfb.XXXXXX")
trap 'rm -f "$xvfb_log"' EXIT
for attempt in 1 2 3; do
    : >"$xvfb_log"
    status=0
    # -noreset: a server whose last client leaves resets itself, and refuses the clients that
    # come meanwhile (a check with xprop, then openbox, "Failed to open the display").
    xvfb-run -a -n $((1000 + RANDOM)) -e "$xvfb_log" \
        -s "-screen 0 ${PRISMAL_XVFB_SCREEN:-1280x1024x24} -noreset" "$@" || status=$?
    if ((status != 0 && status != 77)) && [[ -s $xvfb_log ]]; then
        echo "with-xvfb: Xvfb's log:" >&2
        sed 's/^/    /' "$xvfb_log" >&2
    fi
    ((status == 75 && attempt < 3)) || break
    echo "with-xvfb: the X session was unusable; once more on a fresh server" >&2
done
# An unusable session on the last try is a failure like any other.
((status == 75)) && status=1
exit "$status"
