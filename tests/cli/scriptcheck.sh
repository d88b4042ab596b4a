# SPDX-License-Identifier: MIT
# What the command line's shell tests share, sourced after `set -uo pipefail`: a scratch folder
# that goes with the script, and failures counted rather than fatal, so that one run reports
# every case that went wrong. End with `checks_done WHAT`.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run WANT_CODE ARGS...: $prismal with no display and $scratch as its home; stdout in
# $scratch/out, stderr in $scratch/err. A script with a run() of its own defines it after this.
run() {
    local want=$1
    shift
    env -i PATH="$PATH" HOME="$scratch" XDG_RUNTIME_DIR="$scratch" "$prismal" "$@" \
        >"$scratch/out" 2>"$scratch/err"
    local code=$?
    [[ $code == "$want" ]] || fail "'$*' exited $code, expected $want: $(cat "$scratch/err")"
}

# checks_done WHAT: says that all went well, or how many cases did not; the exit status with it.
checks_done() {
    if ((failures > 0)); then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "$1: all checks passed"
    exit 0
}
