#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --history with no display: the stored history newest first, as HEX lines or the
# document; a broken file is reported and left where it is.
# Usage: history.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
source "$(dirname "$0")/scriptcheck.sh"
run() {
    env -i PATH="$PATH" HOME="$scratch/home" XDG_STATE_HOME="$scratch/state" "$prismal" "$@" \
        >"$scratch/out" 2>"$scratch/err"
}

run --history
[[ $? == 0 && ! -s $scratch/out ]] || fail "no history yet: '$(cat "$scratch/out" "$scratch/err")'"

mkdir -p "$scratch/state/prismal"
cat >"$scratch/state/prismal/history.json" <<'JSON'
{"format": "prismal-history", "version": 1, "entries": [
  {"colour": "#0AC805", "source": "picker", "time": "2026-12-24T10:00:00.000Z", "pinned": true},
  {"colour": "#ff0000", "source": "copied", "time": "2026-12-24T09:00:00.000Z"},
  {"colour": "#336699", "source": "colour-dialog", "time": "2026-12-24T08:00:00.000Z"}]}
JSON
run --history
[[ $(cat "$scratch/out") == $'#0AC805\n#FF0000\n#336699' ]] || fail "--history printed '$(cat "$scratch/out")'"
run --history --json
python3 - "$scratch/out" <<'PY' || fail "--history --json: $(cat "$scratch/out")"
import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["format"] == "prismal-history" and doc["version"] == 1, doc
assert [e["colour"] for e in doc["entries"]] == ["#0AC805", "#FF0000", "#336699"], doc
assert doc["entries"][0]["pinned"] is True and doc["entries"][1]["source"] == "copied", doc
PY

echo '{"format": "prismal-history", "ver' >"$scratch/state/prismal/history.json"
run --history
code=$?
[[ $code == 1 ]] || fail "a broken history exited $code"
grep -q 'history.json does not parse' "$scratch/err" || fail "broken: stderr '$(cat "$scratch/err")'"
[[ -f $scratch/state/prismal/history.json ]] || fail "--history moved the broken file"
ls "$scratch/state/prismal" | grep -q broken && fail "--history set the file aside"

# What is not a regular file of the folder is refused at once, never waited on or read for ever.
for kind in fifo zero; do
    rm -f "$scratch/state/prismal/history.json"
    case $kind in
    fifo) mkfifo "$scratch/state/prismal/history.json" ;;
    zero) ln -s /dev/zero "$scratch/state/prismal/history.json" ;;
    esac
    timeout 20 env -i PATH="$PATH" HOME="$scratch/home" XDG_STATE_HOME="$scratch/state" \
        "$prismal" --history >"$scratch/out" 2>"$scratch/err"
    code=$?
    [[ $code == 1 ]] || fail "a history that is a $kind exited $code"
    grep -qE 'history.json: (not a regular file|a link out of its folder)' "$scratch/err" ||
        fail "$kind: stderr '$(cat "$scratch/err")'"
done
rm -f "$scratch/state/prismal/history.json"

# No home at all: nothing to show, and nothing made at the root of the file system.
env -i PATH="$PATH" "$prismal" --history >"$scratch/out" 2>"$scratch/err"
[[ $? == 0 && ! -s $scratch/out ]] || fail "no home: '$(cat "$scratch/out" "$scratch/err")'"

run --history --print
[[ $? == 2 ]] || fail "--history --print is not a usage error"

checks_done "history"
