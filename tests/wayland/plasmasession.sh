#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced inside wlsession.sh (which gives the user, the namespaces and the clean-up): KDE
# Plasma's own compositor headless, KWin with a virtual output (its global shortcuts, kglobalaccel,
# run inside it), on a session bus of its own; and on request the KDE portal backend with
# xdg-desktop-portal. Every process is stopped by PID, newest first. A missing package skips the
# test (77).
#   source plasmasession.sh NAME    (NAME names the test in its messages)
plasma_name=$1
plasma_dir=$WLSESSION_DIR/plasma
mkdir -p "$plasma_dir/portals" "$plasma_dir/home"
mkdir -m 0700 "$plasma_dir/run"
export XDG_RUNTIME_DIR=$plasma_dir/run HOME=$plasma_dir/home
export XDG_CONFIG_HOME=$plasma_dir/home/.config XDG_DATA_HOME=$plasma_dir/home/.local/share
export DBUS_SESSION_BUS_ADDRESS=unix:path=$plasma_dir/run/bus
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true XDG_SESSION_TYPE=wayland
export XDG_DESKTOP_PORTAL_DIR=$plasma_dir/portals
unset DISPLAY WAYLAND_DISPLAY
plasma_pids=()
plasma_teardown() {
    local i
    for ((i = ${#plasma_pids[@]} - 1; i >= 0; i--)); do kill "${plasma_pids[i]}" 2>/dev/null || true; done
    for i in "${plasma_pids[@]}"; do wait "$i" 2>/dev/null || true; done
}
trap plasma_teardown EXIT
fail() {
    echo "$plasma_name: FAIL: $*" >&2
    local log
    for log in "$plasma_dir"/*.log; do
        [[ -s $log ]] && sed "s|^|    $(basename "$log"): |" "$log" | tail -n 15 >&2
    done
    exit 1
}
skip_without() { # skip_without WHAT TEST...
    local what=$1
    shift
    "$@" >/dev/null 2>&1 || { echo "skipped: $what is not installed"; exit 77; }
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

# start_kwin WIDTH HEIGHT [KWIN OPTIONS...]: the bus and KWin; WAYLAND_DISPLAY then names
# KWin's socket.
start_kwin() {
    skip_without kwin-wayland command -v kwin_wayland
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
        >"$plasma_dir/dbus.log" 2>&1 &
    plasma_pids+=($!)
    PLASMA_BUS_PID=$!
    wait_for "session bus" has_name org.freedesktop.DBus
    # KWin carries a file capability (CAP_SYS_RESOURCE), which a container's bounding set may
    # not grant: such an exec fails outright, and a copy without it runs the same.
    local kwin
    kwin=$(command -v kwin_wayland)
    if ! "$kwin" --version >/dev/null 2>&1; then
        cp "$kwin" "$plasma_dir/kwin_wayland"
        kwin=$plasma_dir/kwin_wayland
    fi
    QT_QPA_PLATFORM=offscreen "$kwin" --virtual --no-lockscreen --width "$1" --height "$2" \
        "${@:3}" --socket plasma-0 >"$plasma_dir/kwin.log" 2>&1 &
    plasma_pids+=($!)
    wait_for "KWin" test -S "$XDG_RUNTIME_DIR/plasma-0"
    wait_for "KWin's interfaces" has_name org.kde.KWin
    export WAYLAND_DISPLAY=plasma-0
}

shortcuts_version() {
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
        string:org.freedesktop.portal.GlobalShortcuts string:version | grep -q uint32
}

# start_kde_portal: xdg-desktop-portal with the KDE backend alone.
start_kde_portal() {
    local portal_kde="" candidate
    for candidate in /usr/lib/*/libexec/xdg-desktop-portal-kde /usr/libexec/xdg-desktop-portal-kde; do
        [[ -x $candidate ]] && portal_kde=$candidate
    done
    skip_without xdg-desktop-portal-kde test -n "$portal_kde"
    skip_without qtwayland5 compgen -G "/usr/lib/*/qt5/plugins/platforms/libqwayland-generic.so"
    cp /usr/share/xdg-desktop-portal/portals/kde.portal "$plasma_dir/portals/"
    QT_QPA_PLATFORM=wayland "$portal_kde" >"$plasma_dir/portal-kde.log" 2>&1 &
    plasma_pids+=($!)
    wait_for "the KDE portal backend" has_name org.freedesktop.impl.portal.desktop.kde
    /usr/libexec/xdg-desktop-portal >"$plasma_dir/portal.log" 2>&1 &
    plasma_pids+=($!)
    wait_for "the portal" has_name org.freedesktop.portal.Desktop
    wait_for "the global shortcuts portal" shortcuts_version
}
