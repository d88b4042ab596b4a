#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `prismal --convert` (and `--contrast`) as a whole process, as a script or a keyboard shortcut runs it: exec,
# conversion, output and exit. Median of 20 runs after 3 warm-ups (hyperfine, no shell between),
# beside a program that only starts and ends a QCoreApplication, the floor of any Qt program.
#
#   bench/convert.sh [BUILD_DIR]        (default: build; RUNS=N sets the number of runs, 20)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-20}
prismal=$build/src/startup/prismal
floor=$build/bench/bench_core_floor
for exe in "$prismal" "$floor"; do
    [[ -x $exe ]] || {
        echo "convert.sh: $exe is missing: cmake --preset default && cmake --build build" >&2
        exit 2
    }
done
command -v hyperfine >/dev/null || {
    echo "convert.sh: hyperfine is missing: tools/install-deps" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$work/times.json" \
    "$prismal --convert '#0AC805'" "$prismal --convert 74,0,76,22 --from cmyk --json" \
    "$prismal --convert 'oklch(70% 0.4 140)' --format all" \
    "$prismal --contrast '#777' white" "$prismal --contrast '#202020' black --suggest --json" \
    "$floor" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    name = r["command"].split("/")[-1]
    print(f"{name:48} median {r['median'] * 1000:6.2f} ms  "
          f"(min {r['min'] * 1000:.2f}, max {r['max'] * 1000:.2f}, {len(r['times'])} runs)")
PY
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
