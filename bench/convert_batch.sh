#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `prismal --convert -` over 100,000 colour texts of every kind (hex, rgb(), hsl(), oklch(),
# color(), color-mix(), relative colours), as a script converting a design system's colours
# runs it: median of 10 runs after 2 warm-ups (hyperfine), with the designed summaries, with
# --format css-hex, and with --format all.
#
#   bench/convert_batch.sh [BUILD_DIR]        (default: build; RUNS=N sets the number of runs)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-10}
prismal=$build/src/startup/prismal
[[ -x $prismal ]] || {
    echo "convert_batch.sh: $prismal is missing: cmake --preset default && cmake --build build" >&2
    exit 2
}
command -v hyperfine >/dev/null || {
    echo "convert_batch.sh: hyperfine is missing: tools/install-deps" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/colours.txt" <<'PY'
import random, sys
random.seed(28)
r = lambda: random.randrange(256)
forms = [
    lambda: "#%02x%02x%02x" % (r(), r(), r()),
    lambda: "rgb(%d %d %d)" % (r(), r(), r()),
    lambda: "hsl(%d %d%% %d%%)" % (random.randrange(360), random.randrange(101), random.randrange(101)),
    lambda: "oklch(%.2f%% %.3f %.1f)" % (random.uniform(0, 100), random.uniform(0, 0.4), random.uniform(0, 360)),
    lambda: "color(display-p3 %.3f %.3f %.3f)" % (random.random(), random.random(), random.random()),
    lambda: "color-mix(in oklch, #%02x%02x%02x %d%%, white)" % (r(), r(), r(), random.randrange(101)),
    lambda: "oklch(from #%02x%02x%02x calc(l + 0.1) c h)" % (r(), r(), r()),
]
with open(sys.argv[1], "w") as out:
    for _ in range(100000):
        out.write(random.choice(forms)() + "\n")
PY
# Through the shell for the redirections (hyperfine subtracts the shell's own start).
in=$work/colours.txt
hyperfine --style none --warmup 2 --runs "$runs" --export-json "$work/times.json" \
    "$prismal --convert - <$in >/dev/null" "$prismal --convert - --format css-hex <$in >/dev/null" \
    "$prismal --convert - --format all <$in >/dev/null" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    name = r["command"].split(" <")[0].split("/")[-1]
    print(f"{name:40} 100,000 lines: median {r['median'] * 1000:7.1f} ms  "
          f"(min {r['min'] * 1000:.1f}, max {r['max'] * 1000:.1f}, {len(r['times'])} runs)")
PY
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
