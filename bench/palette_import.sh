#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `prismal --palette-import` of a palette of 10,000 colours as a whole process (exec, read,
# store, exit), as .gpl and as .ase, into a store that already holds the palettes GIMP and
# Inkscape ship. Median of 20 runs after 3 warm-ups (hyperfine, no shell between); the new
# palette is removed before each run.
#
#   bench/palette_import.sh [BUILD_DIR]   (default: build; RUNS=N sets the number of runs, 20)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-20}
prismal=$build/src/startup/prismal
[[ -x $prismal ]] || {
    echo "palette_import.sh: $prismal is missing: cmake --preset default && cmake --build build" >&2
    exit 2
}
command -v hyperfine >/dev/null || {
    echo "palette_import.sh: hyperfine is missing: tools/install-deps" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
store=$XDG_DATA_HOME/prismal/palettes
mkdir -p "$store"
cp /usr/share/gimp/2.0/palettes/*.gpl /usr/share/inkscape/palettes/*.gpl "$store"/ 2>/dev/null || true

python3 - "$work/big.gpl" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("GIMP Palette\nName: Ten thousand\nColumns: 16\n#\n")
    for i in range(10000):
        f.write("%3d %3d %3d\tColour number %d\n" % (i % 256, (i // 256) % 256, (i * 7) % 256, i))
PY
"$prismal" --palette-import "$work/big.gpl"
"$prismal" --palette-export "Ten thousand" --format ase >"$work/big.ase"
rm "$store/Ten thousand.gpl"

hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$work/times.json" \
    --prepare "rm -f '$store/Ten thousand.gpl'" \
    "$prismal --palette-import $work/big.gpl" "$prismal --palette-import $work/big.ase" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    name = r["command"].split("/")[-1]
    print(f"--palette-import {name:12} median {r['median'] * 1000:6.2f} ms  "
          f"(min {r['min'] * 1000:.2f}, max {r['max'] * 1000:.2f}, {len(r['times'])} runs)")
PY
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
