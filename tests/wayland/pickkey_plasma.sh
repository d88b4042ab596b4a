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
portal_kde=""
for candidate in /usr/lib/*/libexec/xdg-desktop-portal-kde /usr/libexec/xdg-desktop-portal-kde; do
    [[ -x $candidate ]] && portal_kde=$candidate
done
if ! command -v kwin_wayland >/dev/null || [[ -z $portal_kde ]] ||
    ! compgen -G "/usr/lib/*/qt5/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "skipped: kwin-wayland, xdg-desktop-portal-kde or qtwayland5 is not installed"
    exit 77
fi
dir=$WLSESSION_DIR/plasma
mkdir -p "$dir/portals" "$dir/home"
mkdir -m 0700 "$dir/run"
export XDG_RUNTIME_DIR=$dir/run HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config
export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/run/bus
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true XDG_SESSION_TYPE=wayland
export XDG_DESKTOP_PORTAL_DIR=$dir/portals
cp /usr/share/xdg-desktop-portal/portals/kde.portal "$dir/portals/"
unset DISPLAY WAYLAND_DISPLAY
pids=()
teardown() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for i in "${pids[@]}"; do wait "$i" 2>/dev/null || true; done
}
trap teardown EXIT
fail() {
    echo "plasma pickkey: FAIL: $*" >&2
    for log in "$dir"/*.log; do sed "s|^|    $(basename "$log"): |" "$log" | tail -n 15 >&2; done
    exit 1
}
wait_for() { # wait_for WHAT COMMAND...
    local what=$1
    shift
    for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
    fail "not ready: $what"
}
has_name() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}
shortcuts_version() {
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
        string:org.freedesktop.portal.GlobalShortcuts string:version | grep -q uint32
}

dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
    >"$dir/dbus.log" 2>&1 &
pids+=($!)
wait_for "session bus" has_name org.freedesktop.DBus
# KWin carries a file capability (CAP_SYS_RESOURCE), which a container's bounding set may not
# grant: such an exec fails outright, and a copy without it runs the same.
kwin=$(command -v kwin_wayland)
if ! "$kwin" --version >/dev/null 2>&1; then
    cp "$kwin" "$dir/kwin_wayland"
    kwin=$dir/kwin_wayland
fi
QT_QPA_PLATFORM=offscreen "$kwin" --virtual --no-lockscreen --width 800 --height 600 \
    --socket plasma-0 >"$dir/kwin.log" 2>&1 &
pids+=($!)
wait_for "KWin" test -S "$XDG_RUNTIME_DIR/plasma-0"
wait_for "KWin's global shortcuts" has_name org.kde.kglobalaccel
export WAYLAND_DISPLAY=plasma-0
QT_QPA_PLATFORM=wayland "$portal_kde" >"$dir/portal-kde.log" 2>&1 &
pids+=($!)
wait_for "the KDE portal backend" has_name org.freedesktop.impl.portal.desktop.kde
/usr/libexec/xdg-desktop-portal >"$dir/portal.log" 2>&1 &
pids+=($!)
wait_for "the portal" has_name org.freedesktop.portal.Desktop
wait_for "the global shortcuts portal" shortcuts_version

"$prismal" --pick-key 2>"$dir/listener.log" &
listener=$!
pids+=("$listener")
wait_for "the pick key bound" grep -q "the desktop holds the pick key" "$dir/listener.log"
grep -q 'preferred_trigger", QVariant(QString, "LOGO+SHIFT+p")' "$dir/portal-kde.log" ||
    fail "Plasma was not asked for Super+Shift+P"
second=$("$prismal" --pick-key 2>&1) || fail "a second start exited with $?"
[[ $second == "prismal: the pick key is already listening (process $listener)." ]] ||
    fail "a second start said '$second'"
kill -0 "$listener" || fail "the pick key ended"
echo "plasma pickkey: Plasma bound the pick key; a second start said so"

# The session bus going: the pick key ends, with 0.
kill "${pids[0]}"
status=0
for _ in $(seq 100); do kill -0 "$listener" 2>/dev/null || break; sleep 0.05; done
kill -0 "$listener" 2>/dev/null && fail "the pick key outlived the session bus"
wait "$listener" || status=$?
((status == 0)) || fail "the pick key ended with $status when the bus went"
echo "plasma pickkey: the bus going ended the pick key with 0"
