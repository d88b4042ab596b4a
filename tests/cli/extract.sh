#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --extract FILE without a display: the colours of known images with their shares,
# --colours and --json, --palette-save, a WebP file, transparent pixels left out and said so; a file cut
# short, a lying header, a file that is no image, a folder and a FIFO refused with one sentence,
# status 2 and nothing stored.
# Usage: extract.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
source "$(dirname "$0")/scriptcheck.sh"
"$(dirname "$0")/make_png.py" "$scratch"
mkfifo "$scratch/fifo.png"

# run WANT_CODE ARGS...: without a display, its own data folder; stdout in $out, stderr in $err.
run() {
    local want=$1
    shift
    env -i PATH="$PATH" HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch" \
        timeout 20 "$prismal" "$@" >"$scratch/out" 2>"$scratch/err"
    local code=$?
    out=$(cat "$scratch/out") err=$(cat "$scratch/err")
    [[ $code == "$want" ]] || fail "'$*' exited $code, expected $want (stderr: $err)"
}

run 0 --extract "$scratch/three.png"
[[ $out == $'#0AC805  50.0 %\n#123456  30.0 %\n#FF00FF  20.0 %' ]] || fail "three.png gave '$out'"
[[ -z $err ]] || fail "three.png said '$err'"

# The same image as lossless WebP (the fuzz target's seed), through Qt's WebP plugin.
run 0 --extract "$(dirname "$0")/../../fuzz/corpus-image/three.webp"
[[ $out == $'#0AC805  50.0 %\n#123456  30.0 %\n#FF00FF  20.0 %' ]] || fail "three.webp gave '$out'"

run 0 --extract "$scratch/three.png" --colours 2 --json
[[ $out == '['*'{"hex": "#0AC805", "share": 0.5'* ]] || fail "--colours 2 --json gave '$out'"
[[ $(grep -c '"hex"' <<<"$out") == 2 ]] || fail "--colours 2 gave more than two: '$out'"

run 0 --extract "$scratch/transparent.png" --palette-save "Half clear"
[[ $out == $'#C82828  50.0 %\n#FFFFFF  50.0 %' || $out == $'#FFFFFF  50.0 %\n#C82828  50.0 %' ]] ||
    fail "transparent.png gave '$out'"
[[ $err == "prismal: 5000 transparent pixels were left out" ]] || fail "transparent.png said '$err'"
run 0 --palette-export "Half clear" --format css
[[ $(grep -c '#' <<<"$out") == 2 ]] || fail "the stored palette holds '$out'"

for bad in cut.png lying.png notanimage.png fifo.png missing.png; do
    run 2 --extract "$scratch/$bad"
    [[ $(wc -l <<<"$err") == 1 && $err == "prismal: $scratch/$bad: "* ]] ||
        fail "$bad said '$err'"
    [[ -z $out ]] || fail "$bad printed '$out'"
done
run 2 --extract "$scratch"
[[ $err == "prismal: $scratch: not a file that holds an image" ]] || fail "a folder said '$err'"
run 2 --extract "$scratch/lying.png" --palette-save Never
run 0 --palettes
grep -qx Never <<<"$out" && fail "a refused image was stored as a palette"

run 2 --extract "$scratch/three.png" --colours 65
[[ $err == "prismal: the number of colours must be from 2 to 64"* ]] || fail "--colours 65 said '$err'"
run 2 --colours 4
[[ $err == "prismal: --colours goes with --extract"* ]] || fail "--colours alone said '$err'"
run 2 --extract "$scratch/three.png" --pick
[[ $err == "prismal: --extract and --pick go one at a time"* ]] || fail "--extract --pick said '$err'"
# Read whole first: grep -q would stop reading at the match, and the program, still writing,
# would end on SIGPIPE and fail the pipeline.
grep -q -- '--extract' <<<"$("$prismal" --help)" || fail "--help does not describe --extract"

checks_done "extract"
