#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --contrast --pick on a Wayland desktop, run inside wlsession.sh, by keyboard alone:
# a checkerboard of single device pixels (#0AC805 and #123456) at scale 2; the text is picked
# at the top-left device pixel, the background one pixel to its right, each through the
# portal's capture, and the pair printed as --contrast prints it.
#   contrast.sh PRISMAL SOLIDWINDOW
set -euo pipefail
prismal=$1 solidwindow=$2
L=$WLSESSION_DIR/logs

log() { echo "wayland: $*" >&2; }
fail() {
    log "FAIL: $*"
    for f in "$L"/contrast.err "$L"/xdp.log "$L"/xdpw.log; do
        [[ -s $f ]] && { log "--- $f"; tail -n 15 "$f" >&2; }
    done
    exit 1
}
# shown NAME: how many windows sway shows whose name starts with NAME.
shown() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    n = 1 if node.get("pid") and (node.get("name") or "").startswith(sys.argv[1]) else 0
    return n + sum(walk(c) for c in node.get("nodes", []) + node.get("floating_nodes", []))
print(walk(json.load(sys.stdin)))' "$1"
}
overlays() { shown "Pick a Colour"; }
# wait_overlay N: until N overlay windows show.
wait_overlay() {
    for _ in $(seq 100); do (($(overlays) == $1)) && return 0; sleep 0.1; done
    fail "$(overlays) overlay windows, expected $1"
}

"$solidwindow" checker:#0AC805:#123456 capture-me >"$L/solid.log" 2>&1 &
# Shown by sway, not only ready: the capture must see it.
for _ in $(seq 200); do (($(shown capture-me) == 1)) && break; sleep 0.1; done
(($(shown capture-me) == 1)) || fail "the window to capture did not appear"

QT_QPA_PLATFORM=wayland "$prismal" --contrast --pick --json >"$L/contrast.out" \
    2>"$L/contrast.err" &
pid=$!
wait_overlay 1
wtype -s 300 -k Return
# The first overlay goes, the second comes with a capture of its own.
for _ in $(seq 50); do (($(overlays) == 0)) && break; sleep 0.1; done
wait_overlay 1
wtype -s 300 -d 20 -k Right -k Return
status=0
wait "$pid" || status=$?
((status == 0)) || fail "--contrast --pick exited with $status"
python3 - "$L/contrast.out" <<'PY' || fail "printed: $(cat "$L/contrast.out")"
import json, sys
d = json.load(open(sys.argv[1]))
assert (d["text"], d["background"]) == ("#0AC805", "#123456"), d
assert d["ratio_text"] == "5.61:1" and d["aa"] and not d["aaa"], d
PY
log "contrast: both picked exactly"
