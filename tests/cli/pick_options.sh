#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --pick's options on the command line, without a display: the combinations that make no sense
# are usage errors (status 2) before any display is looked for; a pick without a display is
# refused as the windows are; --help describes --pick and --copy.
# Usage: pick_options.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
source "$(dirname "$0")/scriptcheck.sh"
# run WANT_CODE WANT_STDERR ARGS...: with no display; stderr's first line must be WANT_STDERR.
run() {
    local want=$1 said=$2
    shift 2
    env -i PATH="$PATH" HOME="$scratch" XDG_RUNTIME_DIR="$scratch" "$prismal" "$@" \
        >"$scratch/out" 2>"$scratch/err"
    local code=$?
    [[ $code == "$want" ]] || fail "'$*' exited $code, expected $want"
    [[ $(head -n1 "$scratch/err") == "$said" ]] || fail "'$*' said '$(head -n1 "$scratch/err")'"
    [[ ! -s $scratch/out ]] || fail "'$*' wrote to stdout: $(cat "$scratch/out")"
}

run 2 "prismal: --copy goes with --pick" --copy
run 2 "prismal: --pick goes with --json, --copy, --multiple and --palette-save only" --pick --convert 0AC805
run 2 "prismal: --pick goes with --json, --copy, --multiple and --palette-save only" --pick --print
run 2 "prismal: --pick goes with --json, --copy, --multiple and --palette-save only" --pick --from rgb
run 2 "prismal: --multiple goes with --pick" --multiple
run 2 "prismal: --palette-save goes with --pick, --extract, --harmony, --scale or --blend" --palette-save Mock-up
run 2 "prismal: --palette-save needs a name" --pick --palette-save " "
run 1 "Prismal needs a graphical display (X11 or Wayland); none was found." --pick
run 1 "Prismal needs a graphical display (X11 or Wayland); none was found." --pick --multiple \
    --palette-save Mock-up
run 1 "Prismal needs a graphical display (X11 or Wayland); none was found." --pick --json --copy

"$prismal" --help >"$scratch/help"
grep -q -- '--pick' "$scratch/help" || fail "--help does not describe --pick"
grep -q -- '--copy' "$scratch/help" || fail "--help does not describe --copy"
grep -q -- '--multiple' "$scratch/help" || fail "--help does not describe --multiple"
grep -q -- '--palette-save' "$scratch/help" || fail "--help does not describe --palette-save"
grep -q '3 --pick could not capture the screen' "$scratch/help" ||
    fail "--help does not give --pick's exit status 3"

checks_done "pick options"
