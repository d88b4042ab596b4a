#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What linking LittleCMS costs `prismal` at start: the dynamic loader's own time (LD_DEBUG's
# statistics, in CPU cycles) for a bare QCoreApplication program, alone and with liblcms2
# loaded into it as `prismal` loads it. Median of RUNS runs (default 51) each, taking turns.
#
#   bench/print_link.sh [BUILD_DIR]        (default: build)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-51}
floor=$build/bench/bench_core_floor
prismal=$build/src/startup/prismal
[[ -x $floor && -x $prismal ]] || {
    echo "print_link.sh: build first: cmake --preset default && cmake --build build" >&2
    exit 2
}
lcms=$(ldd "$prismal" | awk '/liblcms2/ {print $3}')
[[ -n $lcms ]] || {
    echo "prismal does not link liblcms2: nothing to measure"
    exit 0
}

cycles() { LD_DEBUG=statistics "$@" 2>&1 >/dev/null | awk '/total startup time/ {print $(NF-1); exit}'; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

alone=() with=()
for ((i = 0; i < runs; i++)); do
    alone+=("$(cycles "$floor")")
    with+=("$(LD_PRELOAD=$lcms cycles "$floor")")
done
a=$(printf '%s\n' "${alone[@]}" | median)
w=$(printf '%s\n' "${with[@]}" | median)
mhz=$(awk -F: '/cpu MHz/ {print $2; exit}' /proc/cpuinfo)
awk -v a="$a" -v w="$w" -v mhz="$mhz" 'BEGIN {
    printf "dynamic loader, Qt Core program alone:  %9d cycles  %.3f ms\n", a, a / mhz / 1000
    printf "the same with liblcms2 loaded too:     %9d cycles  %.3f ms\n", w, w / mhz / 1000
    printf "liblcms2 costs at start:               %9d cycles  %.3f ms (CPU at %.0f MHz)\n",
        w - a, (w - a) / mhz / 1000, mhz
}'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
