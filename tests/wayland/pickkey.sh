#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick-key on sway, whose portal offers no global shortcuts (sway binds its keys in
# its own configuration): one sentence that says so and how, status 3, nothing left running.
# Usage (inside wlsession.sh): pickkey.sh PATH_TO_PRISMAL
set -euo pipefail
prismal=$1
status=0
said=$("$prismal" --pick-key 2>&1) || status=$?
fail() {
    echo "wayland pickkey: FAIL: $*" >&2
    exit 1
}
((status == 3)) || fail "--pick-key on sway exited with $status: $said"
[[ $said == "prismal: this desktop binds its keys itself and offers no global shortcuts to programs: bind prismal --pick --copy to a key in its settings (on sway: bindsym \$mod+Shift+p exec prismal --pick --copy in ~/.config/sway/config)." ]] ||
    fail "--pick-key on sway said '$said'"
pgrep -f prismal-pick-key >/dev/null && fail "a listener stayed behind"
echo "wayland pickkey: sway refused in one sentence, status 3"
