#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An X screen of 8 bits per pixel (inside with-xvfb.sh, PRISMAL_XVFB_SCREEN=1280x1024x8): Qt
# crashes on its first paint there, so the program refuses it with a sentence and exit code 1,
# before any window exists; the command line's tasks still work.
# Usage: shallow_screen.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

depth=$(xdpyinfo | sed -n 's/^ *depth of root window: *\([0-9]*\) planes/\1/p')
[[ $depth == 8 ]] || { echo "FAIL: the X screen has depth '$depth', not 8" >&2; exit 1; }

want="prismal: the X screen has fewer than 16 bits per pixel, too few colours for Prismal; start the X server at 24 bits (Xvfb: -screen 0 1280x1024x24)."
for platform in "" xcb; do
    status=0
    if [[ -n $platform ]]; then
        timeout 30 "$prismal" -platform "$platform" 2>"$err" || status=$?
    else
        env -u QT_QPA_PLATFORM timeout 30 "$prismal" 2>"$err" || status=$?
    fi
    [[ $status == 1 ]] || { echo "FAIL: -platform '$platform' exited $status: $(cat "$err")" >&2; exit 1; }
    [[ $(tail -n 1 "$err") == "$want" ]] ||
        { echo "FAIL: -platform '$platform': stderr was '$(cat "$err")'" >&2; exit 1; }
done
[[ $("$prismal" --convert 0AC805 | head -n 1) == "RGB: 010,200,005" ]] ||
    { echo "FAIL: --convert does not work beside a shallow screen" >&2; exit 1; }
echo "shallow screen: refused with a sentence"
