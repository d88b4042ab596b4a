#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command inside a headless Wayland desktop of its own: sway (with Xwayland), a private
# session bus, PipeWire, and the XDG desktop portal with its wlr and gtk backends. Everything
# it starts is stopped by PID afterwards; a private PID and mount namespace (with a private
# /tmp and runtime directory) keeps two runs at once apart and leaves no process behind.
#
#   wlsession.sh [--no-portal] [--resolution WxH] [--scale S] -- COMMAND [ARG...]
#
# COMMAND runs as the session's user with WAYLAND_DISPLAY, DISPLAY (Xwayland), SWAYSOCK,
# DBUS_SESSION_BUS_ADDRESS and WLSESSION_DIR (a folder for its files, logs in $WLSESSION_DIR/logs)
# set; its exit status is the script's. Exits 77 ("skipped: ...") when a package is missing.
#
# sway refuses to run as root: run as root, the session runs as the user prismalwl (created
# when missing); run as another user, the session runs as that user in a user namespace.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SELF=$HERE/$(basename "${BASH_SOURCE[0]}")
SESSION_USER=${WLSESSION_USER:-prismalwl}
SESSION_UID=${WLSESSION_UID:-1000} # inside a user namespace, when root's session needs one
PACKAGES=(sway swaybg xwayland xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk
          grim pipewire dbus qt6-wayland wl-clipboard wtype util-linux python3)

now_ms() { date +%s%3N; }
log() { printf 'wlsession: %s\n' "$*" >&2; }

# ---------------------------------------------------------------------------------------------
# Inside the namespaces, as the session's user: the desktop, then the command.
session() {
    local envdir=$1 portal=$2 resolution=$3 scale=$4; shift 4
    export HOME=$envdir/home XDG_CONFIG_HOME=$envdir/home/.config
    export XDG_DATA_HOME=$envdir/home/.local/share XDG_CACHE_HOME=$envdir/home/.cache
    export XDG_RUNTIME_DIR=$envdir/run WLSESSION_DIR=$envdir
    export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=sway
    export XDG_DESKTOP_PORTAL_DIR=$envdir/portals # only the backends pinned below
    export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
    USER=$(id -un 2>/dev/null || id -u)
    export USER LOGNAME=$USER
    # Keep the gtk backend (and Qt) off an accessibility bus this session does not have.
    export NO_AT_BRIDGE=1 GTK_A11Y=none GTK_USE_PORTAL=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM QT_SCALE_FACTOR
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$envdir/logs" \
             "$envdir/portals"
    local L=$envdir/logs
    pids=()
    teardown() { # by PID, newest first; the PID namespace's end takes whatever they spawned
        local i p
        for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
        for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    }
    trap teardown EXIT
    wait_for() { # wait_for SECONDS WHAT COMMAND...
        local limit=$(($(now_ms) + $1 * 1000)) what=$2; shift 2
        until "$@" >/dev/null 2>&1; do
            if (($(now_ms) > limit)); then
                log "not ready: $what"
                tail -n 20 "$L"/*.log >&2 || true
                return 1
            fi
            sleep 0.02
        done
    }
    has_name() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
    }
    screenshot_version() {
        dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
            /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
            string:org.freedesktop.portal.Screenshot string:version | grep -q uint32
    }

    sed 's/^UseIn=.*/UseIn=sway/' /usr/share/xdg-desktop-portal/portals/wlr.portal \
        >"$envdir/portals/wlr.portal"
    sed 's/^UseIn=.*/UseIn=sway/' /usr/share/xdg-desktop-portal/portals/gtk.portal \
        >"$envdir/portals/gtk.portal"

    cat >"$envdir/sway.conf" <<CONF
output HEADLESS-1 resolution $resolution position 0 0 scale $scale bg #202020 solid_color
default_border none
default_floating_border none
focus_follows_mouse no
xwayland enable
exec sh -c 'echo "WAYLAND_DISPLAY=\$WAYLAND_DISPLAY DISPLAY=\$DISPLAY SWAYSOCK=\$SWAYSOCK" > $envdir/sway.env.tmp && mv $envdir/sway.env.tmp $envdir/sway.env'
CONF
    local t0; t0=$(now_ms)
    sway -c "$envdir/sway.conf" >"$L/sway.log" 2>&1 & pids+=($!)
    wait_for 10 "sway" test -s "$envdir/sway.env"
    # shellcheck disable=SC2046
    export $(cat "$envdir/sway.env")
    wait_for 5 "sway IPC" swaymsg -t get_outputs

    if [[ $portal == 1 ]]; then
        dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
            >"$L/dbus.log" 2>&1 & pids+=($!)
    else
        # A bus that can start no service: the portal stays missing, as on a desktop without one.
        cat >"$envdir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$DBUS_SESSION_BUS_ADDRESS</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
        dbus-daemon --config-file="$envdir/bus.conf" --nofork --nopidfile \
            >"$L/dbus.log" 2>&1 & pids+=($!)
    fi
    wait_for 5 "session bus" has_name org.freedesktop.DBus

    if [[ $portal == 1 ]]; then
        # The wlr backend exits at once without PipeWire; the frontend exports Screenshot only
        # with an Access backend (gtk), and looks for backends only as it starts.
        pipewire >"$L/pipewire.log" 2>&1 & pids+=($!)
        wait_for 5 "pipewire" test -S "$XDG_RUNTIME_DIR/pipewire-0"
        /usr/libexec/xdg-desktop-portal-wlr -l INFO >"$L/xdpw.log" 2>&1 & pids+=($!)
        /usr/libexec/xdg-desktop-portal-gtk >"$L/xdp-gtk.log" 2>&1 & pids+=($!)
        wait_for 5 "wlr backend" has_name org.freedesktop.impl.portal.desktop.wlr
        wait_for 5 "gtk backend" has_name org.freedesktop.impl.portal.desktop.gtk
        /usr/libexec/xdg-desktop-portal -v >"$L/xdp.log" 2>&1 & pids+=($!)
        # NameHasOwner first: calling the name before it has an owner would have the bus start
        # a second frontend.
        wait_for 10 "portal frontend" has_name org.freedesktop.portal.Desktop
        wait_for 5 "Screenshot portal" screenshot_version
    fi
    log "ready in $(($(now_ms) - t0)) ms ($WAYLAND_DISPLAY, Xwayland $DISPLAY, portal $portal)"

    local rc=0
    "$@" || rc=$?
    return $rc
}

# ---------------------------------------------------------------------------------------------
# PID 1 of a new PID namespace with a private mount namespace.
namespaced() {
    local envdir=$1 user=$2; shift 2
    # A private /tmp: the wlr backend always writes its screenshot to /tmp/out.png, which two
    # sessions would otherwise share. What the session needs from the real /tmp (a checkout or a
    # build folder there: this script, the working folder, the programs it is given) is bound
    # back into the private one, at the same place.
    mkdir -p -m 1777 "$envdir/tmp"
    local path top kept=()
    for path in "$SELF" "$PWD" "$@"; do
        [[ $path == /tmp/?* ]] || continue
        top=${path#/tmp/}
        top=/tmp/${top%%/*}
        [[ -d $top && " ${kept[*]} " != *" $top "* ]] || continue
        kept+=("$top")
        mkdir -p "$envdir$top"
        mount --rbind "$top" "$envdir$top"
    done
    mount --rbind "$envdir/tmp" /tmp
    chmod 1777 /tmp
    if [[ $user == +* ]]; then
        # Not root outside: root only of a user namespace, for the mounts; the session runs
        # as the caller's own uid again, in one more user namespace, as sway wants no root.
        local ids=${user#+}
        exec unshare --user --map-user="${ids%:*}" --map-group="${ids#*:}" -- \
            "$SELF" __session "$envdir" "$@"
    fi
    exec setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --init-groups -- \
        "$SELF" __session "$envdir" "$@"
}

# The session's user, made when missing. Wayland tests run in parallel, and on a machine that
# has never run them several find the user missing at once: one lock for all of them, the
# check made again under it, and a user that another run made meanwhile is as good.
ensure_user() {
    local user=$1
    id "$user" >/dev/null 2>&1 && return 0
    (
        flock -w 60 9 || { log "cannot take the lock to make the user $user"; exit 1; }
        id "$user" >/dev/null 2>&1 ||
            useradd --system --create-home --user-group --shell /usr/sbin/nologin "$user" ||
            id "$user" >/dev/null 2>&1
    ) 9>/run/lock/prismal-wlsession-user.lock
}

# Whether the user can reach every existing path given (the folders above it searchable).
reachable_by() {
    local user=$1 path; shift
    for path in "$@"; do
        [[ $path == /* && -e $path ]] || continue
        setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --init-groups -- \
            test -r "$path" || return 1
    done
}

main() {
    local portal=1 resolution=1280x800 scale=1
    while (($#)); do
        case $1 in
        --no-portal) portal=0 ;;
        --resolution) resolution=$2; shift ;;
        --scale) scale=$2; shift ;;
        --) shift; break ;;
        *) break ;;
        esac
        shift
    done
    (($#)) || { echo "usage: wlsession.sh [--no-portal] [--resolution WxH] [--scale S] -- CMD..." >&2; exit 2; }

    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        # Under CI everything is installed: a missing package fails the run there.
        if [[ ${CI:-} == true ]]; then
            echo "FAIL: the headless Wayland desktop needs ${missing[*]} (tools/install-deps)"
            exit 1
        fi
        echo "skipped: the headless Wayland desktop needs ${missing[*]} (tools/install-deps)"
        exit 77
    fi

    local base=${WLSESSION_BASE:-/var/tmp} user="" ns=(--pid --fork --kill-child --mount
        --propagation private --mount-proc)
    if [[ $(id -u) -eq 0 ]]; then
        user=$SESSION_USER
        ensure_user "$user"
        if ! reachable_by "$user" "$SELF" "$PWD" "$@"; then
            # A checkout the session's user cannot enter (a folder of mode 0700, as mktemp makes
            # them): the session runs in a user namespace instead, as an unprivileged uid there
            # that is root outside, so that it reads what root reads.
            user=+$SESSION_UID:$SESSION_UID
            ns=(--user --map-root-user "${ns[@]}")
        fi
    else
        user=+$(id -u):$(id -g)
        ns=(--user --map-root-user "${ns[@]}")
    fi
    local envdir; envdir=$(mktemp -d "$base/prismal-wl.XXXXXX")
    chmod 755 "$envdir"
    [[ $user != +* ]] && chown "$user:" "$envdir"
    local rc=0
    unshare "${ns[@]}" -- "$SELF" __namespaced "$envdir" "$user" "$portal" "$resolution" \
        "$scale" "$@" || rc=$?
    if [[ ${WLSESSION_KEEP:-0} == 1 ]]; then log "kept $envdir"; else rm -rf "$envdir"; fi
    return $rc
}

case ${1:-} in
__namespaced) shift; namespaced "$@" ;;
__session) shift; session "$@" ;;
*) main "$@" ;;
esac
