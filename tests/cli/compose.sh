#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --harmony, --scale and --blend as a process, without a display: one colour a line in
# the --format asked, the JSON object, --palette-save (numbered when the name is taken), bad
# input (2, one line, nothing on stdout) and --help.
# Usage: compose.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
source "$(dirname "$0")/scriptcheck.sh"

# Five colours, the base first, as css-hex by default.
run 0 --harmony triadic '#3366cc'
[[ $(wc -l <"$scratch/out") == 5 && $(head -n1 "$scratch/out") == "#3366CC" ]] ||
    fail "triadic: $(cat "$scratch/out")"
[[ ! -s $scratch/err ]] || fail "an in-gamut triadic wrote to stderr: $(cat "$scratch/err")"

# The scale: eleven colours, the base on its step, which standard error names.
run 0 --scale red
[[ $(wc -l <"$scratch/out") == 11 && $(sed -n 6p "$scratch/out") == "#FF0000" ]] ||
    fail "scale of red: $(cat "$scratch/out")"
grep -qx 'prismal: note: #FF0000 is step 500' "$scratch/err" || fail "scale note: $(cat "$scratch/err")"

# Blends are color-mix(): in sRGB red and blue meet at rgb(128 0 128).
run 0 --blend red blue --steps 3 --space srgb --format css-rgb
[[ $(cat "$scratch/out") == $'rgb(255 0 0)\nrgb(128 0 128)\nrgb(0 0 255)' ]] ||
    fail "sRGB blend: $(cat "$scratch/out")"
run 0 --blend black white --steps 3 --space oklab
[[ $(sed -n 2p "$scratch/out") == "#636363" ]] || fail "OKLab blend: $(cat "$scratch/out")"

# JSON: one object a script can read.
run 0 --scale '#2b7fff' --json
python3 - "$scratch/out" <<'PY' || fail "scale JSON: $(cat "$scratch/out")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["base"] == "#2B7FFF" and d["base_step"] == 500, d
steps = d["colours"]
assert [s["step"] for s in steps] == [50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950]
assert [s["base"] for s in steps].count(True) == 1 and steps[5]["hex"] == "#2B7FFF"
assert all(s["contrast_on_white"] * s["contrast_on_black"] > 0 for s in steps)
PY
run 0 --harmony complementary grey --json
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["grey"] and len(d["colours"]) == 5, d' \
    "$scratch/out" || fail "grey JSON: $(cat "$scratch/out")"
grep -q 'is a grey, with no hue' "$scratch/err" || fail "no note for a grey: $(cat "$scratch/err")"
run 0 --blend red blue --steps 64 --space oklch --json
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert len(d["colours"]) == 64 and d["space"] == "oklch", d' \
    "$scratch/out" || fail "64-step JSON: $(cat "$scratch/out")"

# --palette-save stores the colours; a taken name is numbered, as an import is.
run 0 --scale red --palette-save Reds
run 0 --harmony shades red --palette-save Reds
grep -qx "prismal: a palette named 'Reds' exists already; saved as 'Reds (2)'" "$scratch/err" ||
    fail "a taken name: $(cat "$scratch/err")"
run 0 --palettes
[[ $(cat "$scratch/out") == $'Reds\nReds (2)' ]] || fail "palettes saved: $(cat "$scratch/out")"
run 0 --palette-export Reds --format css
[[ $(grep -c '#' "$scratch/out") == 11 ]] || fail "saved scale: $(cat "$scratch/out")"

# Out as design tokens and back in: the same colours under the next free name.
run 0 --palette-export Reds --format tokens
cp "$scratch/out" "$scratch/reds.tokens.json"
run 0 --palette-import "$scratch/reds.tokens.json"
grep -qx "prismal: a palette named 'Reds' exists already; imported as 'Reds (3)'" "$scratch/err" ||
    fail "tokens import: $(cat "$scratch/err")"
run 0 --palette-export Reds --format css
cp "$scratch/out" "$scratch/reds.css"
run 0 --palette-export 'Reds (3)' --format css
diff <(grep -o '#[0-9A-F]*' "$scratch/reds.css") <(grep -o '#[0-9A-F]*' "$scratch/out") >/dev/null ||
    fail "the tokens' colours came back changed"
printf '{"a": {"$type": "color", "$value": "#ff0000"}}' >"$scratch/bad.tokens.json"
run 2 --palette-import "$scratch/bad.tokens.json"
[[ $(cat "$scratch/err") == "prismal: $scratch/bad.tokens.json: offset 35: a colour's \$value must be an object with colorSpace and components" ]] ||
    fail "a bad token file: $(cat "$scratch/err")"

# Bad input: status 2 and one line, nothing on stdout.
while IFS='|' read -r said args; do
    # shellcheck disable=SC2086
    eval "run 2 $args"
    [[ $(head -n1 "$scratch/err") == "$said" ]] || fail "'$args' said '$(head -n1 "$scratch/err")'"
    [[ $(wc -l <"$scratch/err") == 1 ]] || fail "'$args' said more than one line"
    [[ ! -s $scratch/out ]] || fail "'$args' wrote to stdout"
done <<'CASES'
prismal: --harmony takes complementary, analogous, split-complementary, triadic, tetradic, compound, monochromatic or shades, not 'Triadic'|--harmony Triadic red
prismal: --harmony RULE takes one colour|--harmony triadic
prismal: --harmony RULE takes one colour|--harmony triadic red blue
prismal: "bogus" is not a colour: at character 1, expected a colour name, # and hexadecimal digits, or a function such as rgb()|--scale bogus
prismal: --blend takes two colours|--blend red
prismal: --steps takes a whole number from 2 to 64, not '65'|--blend red blue --steps 65
prismal: --steps takes a whole number from 2 to 64, not '1'|--blend red blue --steps 1
prismal: --steps takes a whole number from 2 to 64, not '3x'|--blend red blue --steps 3x
prismal: --steps takes a whole number from 2 to 64, not '-4'|--blend red blue --steps -4
prismal: --space takes srgb, srgb-linear, oklab, oklch or lab, not 'hsl'|--blend red blue --space hsl
prismal: --steps and --space go with --blend|--scale red --steps 3
prismal: --steps and --space go with --blend|--steps 3
prismal: --harmony, --scale and --blend go one at a time|--scale red --harmony triadic blue
prismal: --format takes one colour notation here (see --list-formats), not 'gpl'|--scale red --format gpl
prismal: --harmony, --scale and --blend go with --format, --json and --palette-save only (--blend also with --steps and --space)|--scale red --contrast
prismal: --palette-save needs a name|--scale red --palette-save ' '
prismal: --harmony, --scale and --blend go with --format, --json and --palette-save only (--blend also with --steps and --space)|--scale red --compose-window
CASES
# The window needs a display, and says so as the windows do.
run 1 --compose-window

# Output that cannot be written is no success.
if [[ -w /dev/full ]]; then
    "$prismal" --scale red >/dev/full 2>/dev/null
    [[ $? == 1 ]] || fail "a full disk was not reported"
fi

"$prismal" --help >"$scratch/help"
for word in --harmony --scale --blend --steps --space split-complementary srgb-linear \
    --compose-window; do
    grep -q -- "$word" "$scratch/help" || fail "--help does not mention '$word'"
done

checks_done "compose"
