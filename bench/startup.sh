#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time, footprint and idle CPU of the real program under Xvfb with openbox, beside a
# minimal Qt Widgets program (bench_floor) measured in the same session as the floor.
#
#   bench/startup.sh [BUILD_DIR]        (default: build; RUNS=N sets the number of runs, 9)
#
# For each run: the time from exec to the first window mapped (mapwatch hears the X server's
# MapNotify, so no polling rate enters the figure); VmRSS 3 s after that map; utime+stime over
# the 5 s after that, the window left alone. For Prismal the first window is its splash. One
# warm-up run of each program is thrown away, then the runs alternate which program goes first,
# so that a drift of the machine falls on both alike.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-9}
settle=3 # seconds from the map to the VmRSS reading
idle=5   # seconds of idling whose CPU time is counted

prismal=$build/src/startup/prismal
floor=$build/bench/bench_floor
mapwatch=$build/bench/mapwatch
for exe in "$prismal" "$floor" "$mapwatch"; do
    if [[ ! -x $exe ]]; then
        echo "startup.sh: $exe is missing: cmake --preset default && cmake --build build" >&2
        exit 2
    fi
done
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 1 || runs > 50)); then
    echo "startup.sh: RUNS must be 1 to 50" >&2
    exit 2
fi
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || {
        echo "startup.sh: $tool is missing: tools/install-deps" >&2
        exit 2
    }
done

work=$(mktemp -d)
xvfb_pid="" wm_pid="" watch_pid=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    local pid
    for pid in "$watch_pid" "$wm_pid" "$xvfb_pid"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# An X server of our own on a free display, which it writes to the file once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# The same generous deadline (30 s) as the tests' sessions: a busy machine is slow to start one.
for _ in $(seq 600); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
[[ -s $work/display ]] || {
    echo "startup.sh: Xvfb did not start; its log:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
}
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || {
    echo "startup.sh: openbox did not start; its log and Xvfb's:" >&2
    cat "$work/openbox.log" "$work/xvfb.log" >&2
    exit 1
}

# The same environment for both programs; a private runtime folder keeps Qt from warning.
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
clk_tck=$(getconf CLK_TCK)

# utime+stime of a process, in clock ticks: fields 14 and 15 of /proc/PID/stat, counted after
# the command name, which may hold spaces.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

# The same in nanoseconds, from the scheduler's run time of each thread: the ticks above are
# 10 ms steps, too coarse to tell two idle programs apart.
run_ns() {
    cat "/proc/$1/task/"*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

# measure NAME COMMAND: appends "map_ms rss_kb idle_cpu_ms idle_run_ms start_run_ms" to
# $work/NAME.
measure() {
    local name=$1 exe=$2 out=$work/mapwatch.out
    : >"$out"
    "$mapwatch" --timeout 30 --hold $((settle + idle + 30)) -- "$exe" \
        >"$out" 2>>"$work/$name.log" &
    watch_pid=$!
    local line=""
    for _ in $(seq 4000); do # 40 s at the most
        line=$(head -n1 "$out")
        [[ -n $line ]] && break
        kill -0 "$watch_pid" 2>/dev/null || break
        sleep 0.01
    done
    if [[ -z $line ]]; then
        wait "$watch_pid" 2>/dev/null || true
        watch_pid=""
        echo "startup.sh: $name mapped no window; its log:" >&2
        tail -n 20 "$work/$name.log" >&2
        exit 1
    fi
    local pid map_ms start_ms rss_kb cpu0 cpu1 ns0 ns1
    read -r pid map_ms start_ms <<<"$line"
    sleep "$settle"
    rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    cpu0=$(cpu_ticks "$pid")
    ns0=$(run_ns "$pid")
    sleep "$idle"
    cpu1=$(cpu_ticks "$pid")
    ns1=$(run_ns "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$watch_pid" 2>/dev/null || true
    watch_pid=""
    echo "$map_ms $rss_kb $(((cpu1 - cpu0) * 1000 / clk_tck)) $(awk -v a="$ns0" -v b="$ns1" \
        'BEGIN { printf "%.3f", (b - a) / 1e6 }') $start_ms" >>"$work/$name"
}

echo "startup.sh: display $DISPLAY, openbox, $runs runs after a warm-up ($(( (runs + 1) * 2 )) starts of about $((settle + idle + 1)) s)" >&2
measure warmup "$floor"
measure warmup "$prismal"
for ((i = 1; i <= runs; ++i)); do
    if ((i % 2)); then
        measure floor "$floor"
        measure prismal "$prismal"
    else
        measure prismal "$prismal"
        measure floor "$floor"
    fi
    echo "startup.sh: run $i of $runs done" >&2
done

# stats NAME COLUMN: "median min max" of one column.
stats() {
    awk -v c="$2" '{ print $c }' "$work/$1" | sort -g | awk '
        { v[NR] = $1 }
        END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%g %g %g\n", m, v[1], v[NR]
        }'
}

# row LABEL COLUMN UNIT GOAL_RATIO: Prismal's median, min and max, the floor's, their ratio and
# the goal's verdict (a ratio of medians). With a floor of zero, only zero meets the goal; a goal
# of "-" is a figure shown for the analysis, with no verdict.
row() {
    local pm pmin pmax fm fmin fmax
    read -r pm pmin pmax < <(stats prismal "$2")
    read -r fm fmin fmax < <(stats floor "$2")
    awk -v l="$1" -v u="$3" -v g="$4" -v pm="$pm" -v pmin="$pmin" -v pmax="$pmax" \
        -v fm="$fm" -v fmin="$fmin" -v fmax="$fmax" 'BEGIN {
        ratio = (fm > 0) ? sprintf("%.3fx", pm / fm) : "-"
        if (g == "-")
            goal = "(no goal)"
        else if (fm > 0)
            goal = sprintf("<= %.1fx %s", g, (pm / fm <= g) ? "met" : "MISSED")
        else
            goal = sprintf("<= %.1fx %s", g, (pm <= fm) ? "met" : "MISSED")
        printf "| %-22s | %-4s | %9g | %9g | %9g | %9g | %9g | %9g | %7s | %-15s |\n",
            l, u, pm, pmin, pmax, fm, fmin, fmax, ratio, goal
    }'
}

echo
printf '| %-22s | %-4s | %9s | %9s | %9s | %9s | %9s | %9s | %7s | %-15s |\n' \
    measure unit "Prismal" min max floor min max ratio goal
echo "|------------------------|------|-----------|-----------|-----------|-----------|-----------|-----------|---------|-----------------|"
row "first window mapped" 1 ms 1.3
row "CPU until the map" 5 ms -
row "VmRSS ${settle} s after map" 2 kB 1.2
row "idle CPU ${idle} s (ticks)" 3 ms 1.0
row "idle CPU ${idle} s (sched)" 4 ms 1.0
echo
echo "Medians of $runs runs each after a warm-up, the two programs alternating."
echo "Idle CPU: utime+stime from /proc/PID/stat in ${clk_tck} Hz ticks; 'sched' sums the threads'"
echo "run time from /proc/PID/task/*/schedstat, in nanoseconds, for a finer view of the same."
echo "CPU until the map: the same nanosecond run time, read by mapwatch as the window maps: the"
echo "program's own start-up work, without the waits on the X server and the window manager."
exit 0
