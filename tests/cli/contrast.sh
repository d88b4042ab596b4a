#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --contrast as a process, without a display: the plain lines and the JSON object, the
# exit status of --level (0 passes, 4 fails), bad input (2, one line), the notes for alpha and
# out-of-gamut colours, and --help.
# Usage: contrast.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
source "$(dirname "$0")/scriptcheck.sh"

# The plain output: the ratio cut to two decimals, then one line per criterion.
run 0 --contrast '#777' white
expected='4.47:1
AA normal text (4.5:1): fail
AAA normal text (7:1): fail
AA large text (3:1): pass
AAA large text (4.5:1): fail
UI components and graphics (3:1): pass'
[[ $(cat "$scratch/out") == "$expected" ]] || fail "plain output: $(cat "$scratch/out")"
[[ ! -s $scratch/err ]] || fail "a plain pair wrote to stderr: $(cat "$scratch/err")"

# --level: each level's status, in every notation the command line reads.
while read -r code level text background; do
    run "$code" --contrast "$text" "$background" --level "$level"
    [[ -s $scratch/out ]] || fail "--level $level printed nothing"
done <<'CASES'
0 aa #767676 #FFFFFF
4 aa #777777 #FFFFFF
0 aa-large 119,119,119 ffffff
4 aaa #5A5A5A white
0 aaa rgb(89,89,89) white
0 ui #949494 #FFFFFF
4 ui #959595 #FFFFFF
4 aaa-large #777 #fff
0 aaa black white
4 aa #336699 #336699
CASES

# JSON: the members a build script reads, the unrounded ratio, and suggestions that pass.
run 4 --contrast '#777777' '#FFFFFF' --json --suggest --level aa
python3 - "$scratch/out" <<'PY' || fail "JSON: $(cat "$scratch/out")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["ratio_text"] == "4.47:1", d
assert 4.478 < d["ratio"] < 4.479, d
assert (d["aa"], d["aaa"], d["aa_large"], d["aaa_large"], d["ui"]) == (False, False, True, False, True)
assert d["level"] == "aa" and d["passes"] is False
s = d["suggestions"]
assert [(x["change"], x["method"]) for x in s] == [("text", "lightness"), ("text", "nearest"),
    ("background", "lightness"), ("background", "nearest")], s
assert all(x["level"] == "aa" and x["ratio"] >= 4.5 for x in s), s
assert s[0]["hex"] == "#767676" and s[1]["hex"] == "#777676", s
assert d["unreachable"] == []
PY
# Without --level every failing level is suggested for; one that changing the background
# cannot reach is said so.
run 0 --contrast '#777777' '#FFFFFF' --json --suggest
python3 - "$scratch/out" <<'PY' || fail "JSON of every level: $(cat "$scratch/out")"
import json, sys
d = json.load(open(sys.argv[1]))
assert sorted({x["level"] for x in d["suggestions"]}) == ["aa", "aaa", "aaa-large"], d
assert d["unreachable"] == [{"level": "aaa", "change": "background"}], d
assert "level" not in d
PY
run 4 --contrast "#777777" "#FFFFFF" --suggest --level aaa
grep -qx 'AAA normal text: no background colour reaches 7:1' "$scratch/out" ||
    fail "an unreachable level is not said: $(cat "$scratch/out")"
run 0 --contrast black white --json --suggest
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["ratio"] == 21 and d["suggestions"] == [], d' \
    "$scratch/out" || fail "black on white: $(cat "$scratch/out")"

# Alpha and colours outside sRGB: read as --convert reads them, noted on stderr per colour.
run 0 --contrast 'oklch(0.7 0.4 30 / 0.5)' 'color(display-p3 0 1 0)'
grep -qx "prismal: note: text: the alpha 0.5 is left out: Prismal's colours are opaque" "$scratch/err" ||
    fail "alpha note: $(cat "$scratch/err")"
grep -qx 'prismal: note: background: the colour lies outside sRGB and was mapped into it' "$scratch/err" ||
    fail "gamut note: $(cat "$scratch/err")"

# Bad input: status 2 and one line, nothing on stdout.
while IFS='|' read -r said args; do
    # shellcheck disable=SC2086
    eval "run 2 $args"
    [[ $(head -n1 "$scratch/err") == "$said" ]] || fail "'$args' said '$(head -n1 "$scratch/err")'"
    [[ ! -s $scratch/out ]] || fail "'$args' wrote to stdout"
done <<'CASES'
prismal: "bogus" is not a colour: at character 1, expected a colour name, # and hexadecimal digits, or a function such as rgb()|--contrast '#777' bogus
prismal: --contrast takes two colours: TEXT BACKGROUND|--contrast '#777'
prismal: --contrast takes two colours: TEXT BACKGROUND|--contrast red green blue
prismal: --level takes aa, aaa, aa-large, aaa-large or ui, not 'AA'|--contrast red white --level AA
prismal: --suggest and --level go with --contrast|--suggest
prismal: --contrast goes with --json, --suggest, --level and --pick only|--contrast red white --convert red
prismal: unexpected argument 'red'|red
prismal: --level takes aa, aaa, aa-large, aaa-large or ui, not 'bogus'|--contrast --pick --level bogus
prismal: --contrast --pick takes its colours from the screen|--contrast --pick red
prismal: --contrast-window and --pick go one at a time|--contrast-window --pick
prismal: --compose-window and --pick go one at a time|--compose-window --pick
CASES
# The pick and the window need a display, and say so as the windows do.
run 1 --contrast --pick
[[ $(cat "$scratch/err") == "Prismal needs a graphical display (X11 or Wayland); none was found." ]] ||
    fail "--contrast --pick without a display said '$(cat "$scratch/err")'"
run 1 --contrast-window

# Output that cannot be written is no success.
if [[ -w /dev/full ]]; then
    "$prismal" --contrast red white >/dev/full 2>/dev/null
    [[ $? == 1 ]] || fail "a full disk was not reported"
fi

"$prismal" --help >"$scratch/help"
for word in --contrast --suggest --level --contrast-window '4 the --contrast pair fails its --level'; do
    grep -q -- "$word" "$scratch/help" || fail "--help does not mention '$word'"
done

checks_done "contrast"
