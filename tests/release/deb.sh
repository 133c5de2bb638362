#!/usr/bin/env bash
# The Debian package of a build tree (make deb) as dpkg would install it: the control fields,
# the files (manual page gzip -9n), and the unpacked binary answering --version.
# Usage: deb.sh <build directory>
set -u
build=${1:?usage: deb.sh <build directory>}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
debs=("$build"/quorx_"$version"_*.deb)
[ -f "${debs[0]}" ] && [ ${#debs[@]} = 1 ] || { echo "FAIL: no single quorx_${version}_*.deb in $build"; exit 1; }
deb=${debs[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorx ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
field Depends | grep -q 'libc6 (>= ' || fail "Depends has no versioned libc6: '$(field Depends)'"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
root="$work/root/usr"
for file in bin/quorx share/man/man6/quorx.6.gz share/doc/quorx/README.md share/doc/quorx/LICENSE \
    share/doc/quorx/copyright; do
    [ -f "$root/$file" ] || fail "$file not in the package"
done
[ ! -e "$root/share/man/man6/quorx.6" ] || fail "an uncompressed manual page is in the package"
page="$root/share/man/man6/quorx.6.gz"
if [ -f "$page" ]; then
    # gzip -9n: best compression (XFL byte 2), and no name nor time stamp in the header.
    header=$(od -An -tu1 -N10 "$page" | tr -s ' ')
    read -r _ _ _ flags t1 t2 t3 t4 xfl _ <<<"$header"
    [ "$flags" = 0 ] || fail "the manual page's gzip header holds a name (flags $flags)"
    [ "$t1$t2$t3$t4" = 0000 ] || fail "the manual page's gzip header holds a time"
    [ "$xfl" = 2 ] || fail "the manual page is not gzip -9"
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the manual page warns: $warnings"
fi
# Built with the window: the desktop's entry, description and icons, and SDL2 among Depends.
if ldd "$root/bin/quorx" 2>/dev/null | grep -q libSDL2; then
    for file in share/applications/org.quorx.Quorx.desktop share/metainfo/org.quorx.Quorx.metainfo.xml \
        share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/org.quorx.Quorx.png; do
        [ -f "$root/$file" ] || fail "$file not in the package"
    done
    field Depends | grep -q 'libsdl2-2.0-0' || fail "Depends has no libsdl2-2.0-0: '$(field Depends)'"
fi
got=$("$root/bin/quorx" --version </dev/null)
[ "$got" = "quorx $version" ] || fail "the unpacked binary says '$got'"

if [ "$failures" = 0 ]; then
    echo "PASS: $(basename "$deb"), $(stat -c %s "$deb") bytes; bin/quorx $(stat -c %s "$root/bin/quorx") bytes"
    echo "Depends: $(field Depends)"
fi
exit "$failures"
