#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in its own Xvfb. xvfb-run -a takes the first free display from its starting
# number, so two test runs started at once (two build trees, say) can race for the same one;
# a random starting number keeps them apart.
set -euo pipefail
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$@"
