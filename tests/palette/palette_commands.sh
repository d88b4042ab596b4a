#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The palette commands as a whole process, with no display and a data folder of their own:
# import, list and export in every format, against palettes that GIMP and Inkscape ship, and
# the one-line refusals.
# Usage: palette_commands.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
source "$(dirname "$0")/../cli/scriptcheck.sh"
store=$scratch/data/prismal/palettes
gimp=/usr/share/gimp/2.0/palettes
inkscape=/usr/share/inkscape/palettes

# run WANT_CODE ARGS...: stdout in $scratch/out, stderr in $scratch/err.
run() {
    local want=$1
    shift
    env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" \
        "$prismal" "$@" >"$scratch/out" 2>"$scratch/err"
    local code=$?
    [[ $code == "$want" ]] || fail "'$*' exited $code, expected $want: $(cat "$scratch/err")"
}

# expect_error ARGS...: exit code 2, one line on stderr that starts with the given text, no
# output.
expect_error() {
    local message=$1
    shift
    run 2 "$@"
    [[ $(wc -l <"$scratch/err") == 1 && $(cat "$scratch/err") == "prismal: $message"* ]] ||
        fail "'$*': stderr was '$(cat "$scratch/err")', expected 'prismal: $message…'"
    [[ ! -s $scratch/out ]] || fail "'$*' wrote to stdout"
}

# The colours of a GIMP palette as "R G B" lines, by awk rather than by the program.
colours_of() {
    awk '/^[ \t]*[0-9]+[ \t]+[0-9]+[ \t]+[0-9]+/ { print $1+0, $2+0, $3+0 }' "$1"
}

for f in "$gimp/Named_Colors.gpl" "$inkscape/Tango-Palette.gpl" "$inkscape/svg.gpl"; do
    [[ -f $f ]] || { echo "FAIL: $f is missing: install gimp-data and inkscape" >&2; exit 1; }
done

# An empty store lists nothing.
run 0 --palettes
[[ ! -s $scratch/out ]] || fail "an empty store listed '$(cat "$scratch/out")'"

# A palette in GIMP's own form is stored byte for byte and exported unchanged.
run 0 --palette-import "$gimp/Named_Colors.gpl"
[[ ! -s $scratch/err ]] || fail "import said '$(cat "$scratch/err")'"
cmp -s "$store/Named Colors.gpl" "$gimp/Named_Colors.gpl" || fail "Named Colors was not stored as it is"
run 0 --palette-export "Named Colors" --format gpl
cmp -s "$scratch/out" "$gimp/Named_Colors.gpl" || fail "the .gpl export differs from the original"
run 0 --palette-export "Named Colors"
cmp -s "$scratch/out" "$gimp/Named_Colors.gpl" || fail "gpl is not the default format"

# The same name again: stored beside it under a numbered name, which stderr says.
run 0 --palette-import "$gimp/Named_Colors.gpl"
[[ $(cat "$scratch/err") == "prismal: a palette named 'Named Colors' exists already; imported as 'Named Colors (2)'" ]] ||
    fail "the clash was told as '$(cat "$scratch/err")'"
run 0 --palette-import "$inkscape/svg.gpl"
run 0 --palettes
[[ $(cat "$scratch/out") == $'Named Colors\nNamed Colors (2)\nSVG' ]] ||
    fail "--palettes listed '$(cat "$scratch/out")'"

# JSON: read back by Python, every colour as the original file has it.
run 0 --palette-export SVG --format json
python3 - "$scratch/out" <(colours_of "$inkscape/svg.gpl") <<'PY' || fail "the JSON export does not hold svg.gpl's colours"
import json, sys
doc = json.load(open(sys.argv[1]))
want = [tuple(map(int, l.split())) for l in open(sys.argv[2])]
got = [tuple(c["rgb"]) for c in doc["colours"]]
hexes = ["#%02X%02X%02X" % t for t in want]
assert doc["name"] == "SVG", doc["name"]
assert got == want, (len(got), len(want))
assert [c["hex"] for c in doc["colours"]] == hexes
PY

# CSS: one custom property per colour, a valid identifier each.
run 0 --palette-export SVG --format css
[[ $(grep -c '^    --[a-z0-9_-]*: #[0-9A-F]\{6\};$' "$scratch/out") == $(colours_of "$inkscape/svg.gpl" | wc -l) ]] ||
    fail "the CSS export has not one property a colour"
grep -q '^    --aliceblue-f0f8ff: #F0F8FF;$' "$scratch/out" || fail "aliceblue is not in the CSS export"

# ASE out and back in: the same colours, under the name it carries.
run 0 --palette-export "Named Colors" --format ase
[[ $(head -c 4 "$scratch/out") == ASEF ]] || fail "the ASE export does not start with ASEF"
cp "$scratch/out" "$scratch/named.ase"
run 0 --palette-import "$scratch/named.ase"
[[ $(cat "$scratch/err") == *"imported as 'Named Colors (3)'" ]] || fail "ase import said '$(cat "$scratch/err")'"
diff <(colours_of "$store/Named Colors (3).gpl") <(colours_of "$gimp/Named_Colors.gpl") >/dev/null ||
    fail "the colours changed on the way through ASE"

# Colours given in CMYK or Lab are converted, and the import says how many, one among them.
# ase_swatch NAME MODEL FLOATS: one colour entry with a one-letter name; FLOATS in printf's
# escapes, four bytes each.
ase_swatch() {
    local length
    printf -v length '\\x%02x' $((2 + 4 + 4 + ${#3} / 4 + 2))
    printf '\x00\x01\x00\x00\x00%b\x00\x02\x00%s\x00\x00%s%b\x00\x02' \
        "$length" "$1" "$2" "$3"
}
{
    printf 'ASEF\x00\x01\x00\x00\x00\x00\x00\x02'
    ase_swatch C CMYK '\x00\x00\x00\x00\x3f\x80\x00\x00\x3f\x80\x00\x00\x00\x00\x00\x00'
    ase_swatch R 'RGB ' '\x3f\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
} >"$scratch/One converted.ase"
run 0 --palette-import "$scratch/One converted.ase"
[[ $(cat "$scratch/err") == "prismal: 1 colour was given in CMYK or Lab and converted to sRGB" ]] ||
    fail "an import with one converted colour said '$(cat "$scratch/err")'"
[[ $(colours_of "$store/One converted.gpl" | wc -l) == 2 ]] || fail "the two colours were not stored"

# A token file names the spaces its converted colours were given in, not CMYK or Lab.
printf '%s' '{"t": {"$type": "color",
  "a": {"$value": {"colorSpace": "oklch", "components": [0.6, 0.1, 250]}},
  "b": {"$value": {"colorSpace": "lab", "components": [50, 20, 20]}},
  "c": {"$value": {"colorSpace": "srgb", "components": [0, 0, 1]}}}}' >"$scratch/Spaces.tokens.json"
run 0 --palette-import "$scratch/Spaces.tokens.json"
[[ $(cat "$scratch/err") == "prismal: 2 colours were given in oklch and lab and converted to sRGB" ]] ||
    fail "a token import with converted colours said '$(cat "$scratch/err")'"

# A list of CSS colours.
printf '#fff\nrgb(1, 2, 3)\n--brand: #0645AD;\n' >"$scratch/Web list.txt"
run 0 --palette-import "$scratch/Web list.txt"
[[ $(colours_of "$store/Web list.gpl") == $'255 255 255\n1 2 3\n6 69 173' ]] || fail "the CSS list was not stored"

# Refusals: one line, exit code 2, and nothing stored.
before=$(ls "$store" | wc -l)
printf 'ASEF\0\1\0\0\0\0\0\5' >"$scratch/short.ase"
expect_error "$scratch/short.ase: offset 8: the header announces 5 blocks" --palette-import "$scratch/short.ase"
expect_error "$scratch/none.gpl: " --palette-import "$scratch/none.gpl"
head -c 17000000 /dev/zero >"$scratch/huge.gpl"
expect_error "$scratch/huge.gpl: offset 16777216: the file is larger than 16 MiB" --palette-import "$scratch/huge.gpl"
[[ $(ls "$store" | wc -l) == "$before" ]] || fail "a refused import stored something"
expect_error "there is no palette named 'Nope'" --palette-export Nope
expect_error "--format takes gpl, ase, css, json, tokens, tailwind or scss, not 'xml'" --palette-export SVG --format xml
run 2 --format css
[[ $(head -1 "$scratch/err") == "prismal: --format goes with --convert or --palette-export" ]] || fail "--format alone: '$(cat "$scratch/err")'"
run 2 --palettes --palette-export SVG

# A file in the store that does not parse: named on stderr, left out of the list, refused on
# export, and never written over.
printf 'GIMP Palette\nName: Broken\n1 2 x\n' >"$store/Broken.gpl"
cp "$store/Broken.gpl" "$scratch/broken.before"
run 0 --palettes
[[ $(cat "$scratch/err") == "prismal: $store/Broken.gpl: line 3: expected a colour"*"(not listed)" ]] ||
    fail "the broken file was told as '$(cat "$scratch/err")'"
grep -qx SVG "$scratch/out" || fail "a broken file hid the others"
expect_error "$store/Broken.gpl: line 3" --palette-export Broken
printf 'GIMP Palette\nName: Broken\n1 2 3 fine\n' >"$scratch/Broken.gpl"
run 0 --palette-import "$scratch/Broken.gpl"
[[ $(colours_of "$store/Broken (2).gpl") == "1 2 3" ]] || fail "a good 'Broken' did not go beside the broken one"
cmp -s "$store/Broken.gpl" "$scratch/broken.before" || fail "the broken file was written over"

# A hostile name cannot make a path of its own.
printf 'GIMP Palette\nName: ../../escape\n1 2 3 x\n' >"$scratch/escape.gpl"
run 0 --palette-import "$scratch/escape.gpl"
[[ -f "$store/_._escape.gpl" && ! -e "$scratch/escape" && ! -e "$scratch/data/escape.gpl" ]] ||
    fail "the name '../../escape' was stored as $(ls "$store")"

# Output that cannot be written is not a success.
env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" \
    "$prismal" --palette-export SVG >/dev/full 2>/dev/null
[[ $? == 1 ]] || fail "an export to a full disk did not exit 1"

checks_done "palette commands"
