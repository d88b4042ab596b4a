#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line against arguments and outputs meant to break it: escape sequences and huge
# texts are quoted cleaned and cut, Qt's own options without a value or with a platform that does
# not exist get a sentence instead of Qt's abort, and output that cannot be written is an error.
# Usage: hostile_arguments.sh PATH_TO_PRISMAL
set -uo pipefail
prismal=$1
source "$(dirname "$0")/scriptcheck.sh"

# check WANT_CODE WANT_STDERR_LINE WHAT: the last run's status and the last line of its stderr
# (Qt may warn first); WANT_STDERR_LINE is a bash pattern.
check() {
    local code=$1 want=$2 what=$3 got
    got=$(tail -n 1 "$scratch/err")
    [[ $status == "$code" ]] || fail "$what: exited $status, expected $code"
    # shellcheck disable=SC2053 # the pattern is meant to match as one
    [[ $got == $want ]] || fail "$what: stderr ended in '$got'"
    if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$scratch/err"; then
        fail "$what: a control character reached stderr"
    fi
}

# run [VAR=VALUE ...] -- ARGS...: the program with no display and stdout to a file.
run() {
    local vars=()
    while [[ $1 != -- ]]; do
        vars+=("$1")
        shift
    done
    shift
    env -i PATH="$PATH" HOME="$scratch" "${vars[@]}" "$prismal" "$@" >"$scratch/out" 2>"$scratch/err"
    status=$?
}

esc=$'\e'
# One argument may hold up to 128 KiB (with its terminating zero): nearly that.
huge=$(head -c 131000 /dev/zero | tr '\0' z)
forty=$(head -c 40 /dev/zero | tr '\0' z)
try='Try '\''prismal --help'\'' for more information.'

# Texts from outside, quoted in messages.
run -- "--bogus${esc}[31mred"
check 2 "$try" "an unknown option with an escape sequence"
grep -qxF "prismal: Unknown option 'bogus?[31mred'." "$scratch/err" ||
    fail "unknown option: $(head -n 1 "$scratch/err")"
run -- --from "${esc}]0;title"$'\a' --convert 1,2,3
check 2 "$try" "--from with a terminal title sequence"
grep -qxF "prismal: --from takes rgb, hex or cmyk, not '?]0;title?'" "$scratch/err" ||
    fail "--from: $(head -n 1 "$scratch/err")"
run -- "pos${esc}itional"$'\n'"line"
check 2 "$try" "a positional argument with an escape and a line break"
grep -qxF "prismal: unexpected argument 'pos?itional?line'" "$scratch/err" ||
    fail "positional: $(head -n 1 "$scratch/err")"
run -- "$huge"
check 2 "$try" "a 128 KiB positional argument"
grep -qxF "prismal: unexpected argument '${forty}…'" "$scratch/err" ||
    fail "huge positional: $(head -c 200 "$scratch/err")"
run -- --convert "$huge"
check 2 "prismal: \"${forty}…\" is not a colour: *" "a 128 KiB colour"
run -- --convert "1,2,${esc}[2J"
check 2 'prismal: "1,2,?[2J" is not a colour: *' "a colour with an escape sequence"

# Qt's own options.
run -- -platform
check 2 "$try" "-platform without a value"
grep -qxF "prismal: the option '-platform' needs a value" "$scratch/err" ||
    fail "-platform alone: $(head -n 1 "$scratch/err")"
run -- --convert 1,2,3 -display
check 2 "$try" "-display without a value"
no_plugin="prismal: there is no Qt platform plugin called 'nosuch'; this system has: *xcb*."
run -- -platform nosuch
check 1 "$no_plugin" "-platform nosuch"
run QT_QPA_PLATFORM=nosuch --
check 1 "$no_plugin" "QT_QPA_PLATFORM=nosuch"
run -- -platform "nosuch;NOSUCH2:arg${esc}"
check 1 "prismal: there is no Qt platform plugin called 'nosuch;nosuch2'; this system has: *." \
    "a list of platforms none of which exists"
# A -platform that names no plugin at all: Qt looked for one of that name and aborted.
for blank in '' ' ' $'\v' ';'; do
    run -- -platform "$blank"
    check 1 "prismal: there is no Qt platform plugin called ''; this system has: *." \
        "-platform '$blank'"
done

# Output that cannot be written.
for args in "--convert 1,2,3" "--convert 1,2,3 --json" "--version" "--help"; do
    # shellcheck disable=SC2086 # the options are meant to split
    env -i PATH="$PATH" "$prismal" $args >/dev/full 2>"$scratch/err"
    status=$?
    check 1 "prismal: the output could not be written" "$args >/dev/full"
    # shellcheck disable=SC2086
    env -i PATH="$PATH" "$prismal" $args >&- 2>"$scratch/err"
    status=$?
    check 1 "prismal: the output could not be written" "$args with stdout closed"
done

checks_done "hostile arguments"
