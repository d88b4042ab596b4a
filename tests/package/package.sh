#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package, built from a build tree's install rules as `--target package` builds it:
# its name, fields and exact file list, lintian's verdict, and the unpacked program running.
# Usage: package.sh BUILD_DIR VERSION MODULE_DIR (the module's install folder, e.g. lib/prismal)
set -euo pipefail
build=$1 version=$2 module_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Its own output folder, so that it meets no package a user built in the tree and no other run.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$work/out/prismal_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == prismal ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == graphics ]] || fail "Section: $(field Section)"
[[ $(field Recommends) == "fonts-liberation2, qt6-wayland, qt6-image-formats-plugins" ]] || fail "Recommends: $(field Recommends)"
[[ $(field Maintainer) == *'<'*'@'*'>' ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Homepage) == https://* ]] || fail "Homepage: $(field Homepage)"
[[ $(field Description) == "Convert colours between RGB, HEX and CMYK"* ]] ||
    fail "Description: $(field Description)"
# liblcms2-2: print colour (ICC profiles), found by dpkg-shlibdeps as the program links it.
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 liblcms2-2; do
    [[ ", $(field Depends)," == *", $library "* ]] || fail "Depends lacks $library: $(field Depends)"
done

# Exactly what a desktop needs, nothing of the tests or benchmarks.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/files"
{
    echo usr/bin/prismal
    echo "usr/$module_dir/prismal-gui.so"
    echo "usr/$module_dir/prismal-pick-key"
    echo usr/share/applications/example.larkwell.Prismal.desktop
    echo usr/share/metainfo/example.larkwell.Prismal.metainfo.xml
    echo usr/share/man/man1/prismal.1.gz
    echo usr/share/doc/prismal/copyright
    echo usr/share/doc/prismal/changelog.gz
    echo usr/share/icons/hicolor/scalable/apps/example.larkwell.Prismal.svg
    for size in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/example.larkwell.Prismal.png"
    done
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" >&2 || fail "the package's files differ from the list above"

# Errors and warnings both fail; informational tags do not.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"

# Unpacked into a root of its own, the program runs from there and finds its windows' module.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/prismal
[[ $("$program" --version) == "prismal $version" ]] || fail "--version: $("$program" --version)"
# and its pick key's listener, which (without a display here) says it needs one.
picked=$(env -i PATH="$PATH" HOME="$work" "$program" --pick-key 2>&1 || true)
[[ $picked == "prismal: the pick key needs a graphical display (X11 or Wayland); none was found." ]] ||
    fail "--pick-key from the package: $picked"
got=$("$program" --convert '#0AC805')
[[ $got == $'RGB: 010,200,005\nHEX: #0AC805\nCMYK: 074,0,076,022' ]] || fail "--convert: $got"
man_page=$work/root/usr/share/man/man1/prismal.1.gz
MANWIDTH=80 man -l "$man_page" 2>/dev/null | grep -q -- '--convert COLOUR' ||
    fail "the man page does not render with --convert"
warnings=$(man --warnings -l "$man_page" 2>&1 >/dev/null) || true
[[ -z $warnings ]] || fail "the man page has formatter warnings: $warnings"
code=0
QT_QPA_PLATFORM=offscreen timeout 3 "$program" >/dev/null 2>"$work/gui.err" || code=$?
[[ $code == 124 ]] || fail "the unpacked windows ended with $code: $(cat "$work/gui.err")"

echo "package: $(basename "$deb") built, lintian clean, unpacked program runs"
