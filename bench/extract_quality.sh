#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The quality of the extracted palette against a median cut with the same K, on the artwork
# Debian ships: desktop-base's wallpapers (drawn at 1280 pixels across with rsvg-convert), its
# boot and login pictures, and the photographs of gimp-data and inkscape. Prints
# extract_quality's table for K = 8 and 16.
# Usage: bench/extract_quality.sh [BUILD_DIR]   (needs desktop-base, librsvg2-bin)
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
images=()
for svg in /usr/share/desktop-base/*-theme/wallpaper/contents/images/1920x1080.svg; do
    theme=$(basename "$(dirname "$(dirname "$(dirname "$(dirname "$svg")")")")")
    rsvg-convert -w 1280 "$svg" -o "$work/$theme.png" && images+=("$work/$theme.png")
done
for picture in /usr/share/desktop-base/*-theme/grub/grub-16x9.png \
    /usr/share/desktop-base/*-theme/login/sddm-preview.jpg \
    /usr/share/gimp/2.0/scripts/images/*.jpg /usr/share/inkscape/pixmaps/*.jpg; do
    [[ -f $picture ]] && images+=("$picture")
done
((${#images[@]})) || { echo "no images: install desktop-base" >&2; exit 1; }
for k in 8 16; do
    "$build/bench/extract_quality" "$k" "${images[@]}"
    echo
done
