#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --pick-key's options without a display: wrong combinations are usage errors (status 2);
# --autostart on writes an XDG autostart entry that desktop-file-validate accepts (also for a
# program whose path needs quoting), off removes it; without a display the listener refuses.
# Usage: pick_key_options.sh PATH_TO_PRISMAL PATH_TO_PRISMAL_PICK_KEY
set -uo pipefail
prismal=$1 listener=$2
source "$(dirname "$0")/scriptcheck.sh"
entry=$scratch/config/autostart/example.larkwell.Prismal.PickKey.desktop
# run WANT_CODE WANT_STDERR PROGRAM ARGS...: with no display; stderr's last line must be
# WANT_STDERR.
run() {
    local want=$1 said=$2 program=$3
    shift 3
    env -i PATH="$PATH" HOME="$scratch" XDG_RUNTIME_DIR="$scratch/run" \
        XDG_CONFIG_HOME="$scratch/config" "$program" "$@" >"$scratch/out" 2>"$scratch/err"
    local code=$?
    [[ $code == "$want" ]] || fail "'$*' exited $code, expected $want: $(cat "$scratch/err")"
    [[ $(tail -n1 "$scratch/err") == "$said" ]] || fail "'$*' said '$(cat "$scratch/err")'"
    [[ ! -s $scratch/out ]] || fail "'$*' wrote to stdout: $(cat "$scratch/out")"
}
mkdir -m 0700 "$scratch/run"

run 2 "Try 'prismal --help' for more information." "$prismal" --autostart on
grep -qx "prismal: --autostart goes with --pick-key" "$scratch/err" || fail "--autostart alone"
run 2 "Try 'prismal --help' for more information." "$prismal" --pick-key --autostart maybe
grep -qx "prismal: --autostart takes on or off, not 'maybe'" "$scratch/err" ||
    fail "--autostart maybe: $(cat "$scratch/err")"
run 2 "Try 'prismal --help' for more information." "$prismal" --pick-key --pick
run 2 "Try 'prismal --help' for more information." "$prismal" --pick-key --json
[[ -e $entry ]] && fail "a refused command wrote the autostart entry"

run 0 "prismal: the pick key no longer starts with the desktop." "$prismal" --pick-key --autostart off
run 1 "prismal: the pick key needs a graphical display (X11 or Wayland); none was found." \
    "$prismal" --pick-key

# On: the entry, then the listener (which finds no display here).
run 1 "prismal: the pick key needs a graphical display (X11 or Wayland); none was found." \
    "$prismal" --pick-key --autostart on
head -n1 "$scratch/err" | grep -qx "prismal: the pick key now starts with the desktop ($entry)." ||
    fail "--autostart on said '$(cat "$scratch/err")'"
grep -qx "Exec=$prismal --pick-key" "$entry" || fail "the entry runs: $(grep Exec "$entry")"
desktop-file-validate "$entry" || fail "the autostart entry does not validate"
run 0 "prismal: the pick key no longer starts with the desktop." "$prismal" --pick-key --autostart off
[[ -e $entry ]] && fail "--autostart off left the entry"

# A program in a folder whose name needs quoting in the entry.
odd="$scratch/my \$tools \"x\""
mkdir -p "$odd"
cp "$prismal" "$listener" "$odd/"
run 1 "prismal: the pick key needs a graphical display (X11 or Wayland); none was found." \
    "$odd/prismal" --pick-key --autostart on
grep -qxF "Exec=\"$scratch/my \\\\\$tools \\\\\"x\\\\\"/prismal\" --pick-key" "$entry" ||
    fail "the quoted entry runs: $(grep Exec "$entry")"
desktop-file-validate "$entry" || fail "the quoted autostart entry does not validate"

# Read whole first: grep -q would stop reading at the match, and the program, still writing,
# would end on SIGPIPE and fail the pipeline.
grep -q -- "--pick-key" <<<"$("$prismal" --help)" || fail "--help does not describe --pick-key"
checks_done "pick key options"
