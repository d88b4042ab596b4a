#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prismal --pick-key on KDE Plasma's own stack, headless: KWin with a virtual output, its
# global shortcuts (kglobalaccel runs inside KWin), xdg-desktop-portal with the KDE backend,
# on a session bus of their own inside the wlsession.sh environment (which gives the user,
# the namespaces and the clean-up). Plasma 5.27 (Debian 12) answers the binding with no key
# listed, and would open System Settings for its user to give one: the pick key must take
# that as bound and keep listening. A second start says one listens; the bus going ends it.
# Usage (inside wlsession.sh): pickkey_plasma.sh PATH_TO_PRISMAL
set -euo pipefail
prismal=$1
source "$(dirname "$0")/plasmasession.sh" "plasma pickkey"
# The package check first: a missing one skips the test before anything starts.
skip_without xdg-desktop-portal-kde compgen -G "/usr/lib/*/libexec/xdg-desktop-portal-kde"
start_kwin 800 600
wait_for "KWin's global shortcuts" has_name org.kde.kglobalaccel
start_kde_portal
dir=$plasma_dir

"$prismal" --pick-key 2>"$dir/listener.log" &
listener=$!
plasma_pids+=("$listener")
wait_for "the pick key bound" grep -q "the desktop holds the pick key" "$dir/listener.log"
grep -q 'preferred_trigger", QVariant(QString, "LOGO+SHIFT+p")' "$dir/portal-kde.log" ||
    fail "Plasma was not asked for Super+Shift+P"
second=$("$prismal" --pick-key 2>&1) || fail "a second start exited with $?"
[[ $second == "prismal: the pick key is already listening (process $listener)." ]] ||
    fail "a second start said '$second'"
kill -0 "$listener" || fail "the pick key ended"
echo "plasma pickkey: Plasma bound the pick key; a second start said so"

# The session bus going: the pick key ends, with 0.
kill "$PLASMA_BUS_PID"
status=0
for _ in $(seq 100); do kill -0 "$listener" 2>/dev/null || break; sleep 0.05; done
kill -0 "$listener" 2>/dev/null && fail "the pick key outlived the session bus"
wait "$listener" || status=$?
((status == 0)) || fail "the pick key ended with $status when the bus went"
echo "plasma pickkey: the bus going ended the pick key with 0"
