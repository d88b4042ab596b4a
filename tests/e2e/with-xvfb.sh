#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in its own Xvfb. xvfb-run -a takes the first free display from its starting
# number, so two test runs started at once (two build trees, say) can race for the same one;
# a random starting number keeps them apart. The server's own output is kept, and shown when
# the command fails.
# PRISMAL_XVFB_SCREEN sets the screen (default 1280x1024x24).
set -euo pipefail
PRISMAL_XVFB_LOG=$(mktemp "${TMPDIR:-/tmp}/prismal-xvfb.XXXXXX")
trap 'rm -f "$PRISMAL_XVFB_LOG"' EXIT
status=0
xvfb-run -a -n $((100 + RANDOM % 800)) -e "$PRISMAL_XVFB_LOG" \
    -s "-screen 0 ${PRISMAL_XVFB_SCREEN:-1280x1024x24}" "$@" || status=$?
if ((status != 0 && status != 77)) && [[ -s $PRISMAL_XVFB_LOG ]]; then
    echo "with-xvfb: Xvfb's log:" >&2
    sed 's/^/    /' "$PRISMAL_XVFB_LOG" >&2
fi
exit "$status"
