#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line with no display at all: the tasks that need none work, and the windows are
# refused with one clear line and exit code 1, never Qt's abort.
# Usage: without_display.sh PATH_TO_PRISMAL VERSION
set -uo pipefail
prismal=$1 version=$2
source "$(dirname "$0")/scriptcheck.sh"

# run WANT_CODE [VAR=VALUE ...] -- ARGS...: the program in an environment with no display.
run() {
    local want=$1
    shift
    local vars=()
    while [[ $1 != -- ]]; do
        vars+=("$1")
        shift
    done
    shift
    env -i PATH="$PATH" HOME="$scratch" XDG_RUNTIME_DIR="$scratch" "${vars[@]}" \
        "$prismal" "$@" >"$scratch/out" 2>"$scratch/err"
    local code=$?
    [[ $code == "$want" ]] || fail "'$*' (${vars[*]}) exited $code, expected $want: $(cat "$scratch/err")"
}

no_display="Prismal needs a graphical display (X11 or Wayland); none was found."
expect_no_display() {
    run 1 "$@"
    [[ $(cat "$scratch/err") == "$no_display" ]] || fail "'$*': stderr was '$(cat "$scratch/err")'"
    [[ ! -s $scratch/out ]] || fail "'$*' wrote to stdout"
}

run 0 -- --help
grep -q '^Usage: prismal \[options\]' "$scratch/out" || fail "--help has no usage line"
for option in --convert --from --json --print --version; do
    grep -q -- "$option" "$scratch/out" || fail "--help does not document $option"
done
run 0 -- --version
[[ $(cat "$scratch/out") == "prismal $version" ]] || fail "--version printed '$(cat "$scratch/out")'"
run 0 -- --convert 0AC805
[[ $(cat "$scratch/out") == $'RGB: 010,200,005\nHEX: #0AC805\nCMYK: 074,0,076,022' ]] ||
    fail "--convert printed '$(cat "$scratch/out")'"

# The command line loads nothing of the GUI: no Qt Gui or Widgets library enters the process.
run 0 LD_DEBUG=files -- --convert 10,200,5 --json
if grep -E 'file=[^ ]*libQt6(Gui|Widgets)' "$scratch/err" >/dev/null; then
    fail "--convert loaded $(grep -oE 'libQt6(Gui|Widgets)[^ ]*' "$scratch/err" | sort -u | tr '\n' ' ')"
fi
grep -q 'file=[^ ]*libQt6Core' "$scratch/err" || fail "LD_DEBUG showed no libraries at all"

# No display in every way Qt could look for one.
expect_no_display --
expect_no_display -- --print
# An X display with no server behind it (a display number nobody uses).
expect_no_display DISPLAY=:$((5000 + RANDOM % 1000)) --
expect_no_display QT_QPA_PLATFORM=xcb --
expect_no_display -- -platform xcb
expect_no_display WAYLAND_DISPLAY=no-such-compositor --
expect_no_display QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-compositor --
expect_no_display QT_QPA_PLATFORM="wayland;xcb" --

checks_done "without a display"
