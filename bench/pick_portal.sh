#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `prismal --pick` through the screenshot portal on the headless Wayland desktop (sway, the wlr
# portal, 1920 x 1080): from exec to the overlay's window shown by sway, beside the portal's own
# time for one screenshot (portal_probe.py). sway's tree is asked every few milliseconds, which
# adds up to about 10 ms to the pick's figure. Goal: at most the portal's time + 80 ms.
#
#   bench/pick_portal.sh [BUILD_DIR]    (default: build; RUNS=N, 9)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-9}
if [[ -z ${WLSESSION_DIR:-} ]]; then
    exec "$here/../tests/wayland/wlsession.sh" --resolution 1920x1080 -- \
        env RUNS="$runs" "$here/pick_portal.sh" "$build"
fi
prismal=$build/src/startup/prismal solid=$build/tests/wayland/solidwindow
now_ms() { date +%s%3N; }
"$solid" '#0AC805' capture-me >"$WLSESSION_DIR/solid.log" 2>&1 &
for _ in $(seq 100); do grep -q READY "$WLSESSION_DIR/solid.log" && break; sleep 0.1; done
shown() { swaymsg -t get_tree | grep -q '"name": "Pick a Colour"'; }
: >"$WLSESSION_DIR/portal" && : >"$WLSESSION_DIR/pick"
for ((i = 0; i <= runs; ++i)); do # the first of each is a warm-up
    ms=$(/usr/bin/python3 "$here/portal_probe.py")
    ((i > 0)) && echo "$ms" >>"$WLSESSION_DIR/portal"
    sleep 0.3
    start=$(now_ms)
    QT_QPA_PLATFORM=wayland "$prismal" --pick >/dev/null 2>&1 &
    pid=$!
    until shown; do sleep 0.002; done
    ((i > 0)) && echo $(($(now_ms) - start)) >>"$WLSESSION_DIR/pick"
    wtype -s 300 -k Escape
    wait "$pid" || true
    sleep 0.3
done
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p=$(median "$WLSESSION_DIR/pick") s=$(median "$WLSESSION_DIR/portal")
echo "through the portal, 1920 x 1080, medians of $runs runs:"
echo "  prismal --pick to the overlay shown  $p ms"
echo "  the portal's own screenshot          $s ms"
awk -v p="$p" -v s="$s" 'BEGIN { printf "  difference %.0f ms; goal <= 80 ms: %s\n", p - s, (p - s <= 80) ? "met" : "MISSED" }'
