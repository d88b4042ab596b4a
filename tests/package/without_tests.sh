#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The source tree configured as a packager or tools/run does, with BUILD_TESTING=OFF: it must
# configure with GoogleTest and Google Benchmark out of reach, and build the program, its module
# and the package with no test or benchmark among the targets.
# Usage: without_tests.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# CMAKE_DISABLE_FIND_PACKAGE_<name> makes a find_package() of it fail, as on a machine without.
cmake -S "$source_dir" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$work/configure.log" 2>&1 || fail "configuring failed: $(tail -n 20 "$work/configure.log")"

ninja -C "$work/build" -t targets all >"$work/targets" || fail "ninja lists no targets"
for wanted in prismal prismal-gui.so package; do
    grep -q "^\([^:]*/\)\?$wanted:" "$work/targets" || fail "no target $wanted"
done
if grep -E '(_tests|bench_[a-z_]+|gtest|benchmark)[^:/]*:' "$work/targets" >"$work/extra"; then
    fail "tests or benchmarks are built: $(head -n 5 "$work/extra")"
fi
echo "without tests: configured with no GoogleTest or Benchmark; the program and the package only"
