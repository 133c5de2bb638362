#!/usr/bin/env bash
# The Debian package of a build tree (make deb: build-deb) as Debian would take it: lintian
# --pedantic with no error and no warning; the control fields; the files where Debian keeps them
# (the game in /usr/games, the licences in copyright alone); the manual page, the changelog and
# the documents over 4 KiB compressed with gzip -9n, the changelog in Debian's format; the
# binary stripped of .comment and hardened (PIE, relro, bindnow, the stack protector); in a
# build with the window, the desktop files valid, the entry starting /usr/games/quorx and the
# icons deflated; and the unpacked binary answering --version.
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
missing=()
for tool in lintian dpkg-parsechangelog readelf groff; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} = 0 ] ||
    { echo "FAIL: not installed: ${missing[*]} (Debian: lintian dpkg-dev binutils groff-base)"; exit 1; }

# lintian: errors (E:) and warnings (W:) fail; the rest is shown, and doc/packaging.md
# says why each one that stays is there.
lintian --pedantic --display-info "$deb" >"$work/lintian" 2>&1
grep -v '^running with root privileges' "$work/lintian" | sed 's/^/lintian: /'
grep -q '^[EW]: ' "$work/lintian" && fail "lintian reports errors or warnings"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorx ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
field Maintainer | grep -qE '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' ||
    fail "Maintainer has no name and address: '$(field Maintainer)'"
field Depends | grep -q 'libc6 (>= ' || fail "Depends has no versioned libc6: '$(field Depends)'"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
root="$work/root/usr"
docs="$root/share/doc/quorx"
for file in games/quorx share/man/man6/quorx.6.gz share/doc/quorx/README.md.gz \
    share/doc/quorx/changelog.gz share/doc/quorx/copyright share/doc/quorx/doc/terminals.md.gz; do
    [ -f "$root/$file" ] || fail "$file not in the package"
done
[ ! -e "$root/bin" ] || fail "the package has /usr/bin: the game belongs in /usr/games"
[ ! -e "$docs/LICENSE" ] || fail "LICENSE in the package: the licences go in copyright"
grep -q '^License: Expat' "$docs/copyright" || fail "copyright does not hold the game's licence"
# Nothing that Debian would compress is left plain: a manual page, the changelog, a document
# over 4 KiB (copyright stays as it is).
while IFS= read -r -d '' file; do
    fail "${file#"$work/root"} is not compressed"
done < <(find "$root/share/man" "$docs" -type f ! -name '*.gz' ! -name copyright \
    \( -path '*/man/*' -o -name 'changelog*' -o -size +4k \) -print0)

# gzip -9n: best compression (XFL byte 2), and no name nor time stamp in the header.
checkGzip() {
    local header flags t1 t2 t3 t4 xfl
    header=$(od -An -tu1 -N10 "$1" | tr -s ' ')
    read -r _ _ _ flags t1 t2 t3 t4 xfl _ <<<"$header"
    [ "$flags" = 0 ] || fail "${1#"$work/root"}: the gzip header holds a name (flags $flags)"
    [ "$t1$t2$t3$t4" = 0000 ] || fail "${1#"$work/root"}: the gzip header holds a time"
    [ "$xfl" = 2 ] || fail "${1#"$work/root"} is not gzip -9"
}
while IFS= read -r -d '' file; do checkGzip "$file"; done < <(find "$work/root" -name '*.gz' -print0)
page="$root/share/man/man6/quorx.6.gz"
if [ -f "$page" ]; then
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the manual page warns: $warnings"
fi
if [ -f "$docs/changelog.gz" ]; then
    zcat "$docs/changelog.gz" >"$work/changelog"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)" = "$version" ] ||
        fail "the changelog's version is not $version: $(dpkg-parsechangelog -l "$work/changelog" 2>&1)"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer 2>&1)" = "$(field Maintainer)" ] ||
        fail "the changelog is not signed by the package's maintainer"
fi
zcat "$docs/README.md.gz" 2>/dev/null | cmp -s - "$(dirname "$0")/../../README.md" ||
    fail "README.md.gz is not this README"

binary="$root/games/quorx"
if [ -f "$binary" ]; then
    readelf -hW "$binary" | grep -q 'Type: *DYN' || fail "the binary is not PIE"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "the binary has no relro"
    readelf -dW "$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "the binary is not linked with -z now"
    readelf -sW --dyn-syms "$binary" | grep -q __stack_chk_fail || fail "no stack protector"
    # _FORTIFY_SOURCE took effect in the binary: network play's copies of bytes (Boost.Asio's and
    # Beast's, inlined into the seats' code) are checked ones.
    if grep -qx 'QUORX_NETWORK:BOOL=ON' "$build/CMakeCache.txt" &&
        grep -q '^Boost_DIR:PATH=/' "$build/CMakeCache.txt"; then
        readelf -sW --dyn-syms "$binary" | grep -q __memcpy_chk ||
            fail "the binary with network play has no fortified memcpy"
    fi
    readelf -SW "$binary" | grep -qE '\] \.(comment|note) |\.debug_|\.symtab ' &&
        fail "the binary is not stripped of its symbols, .comment and .note"
    got=$("$binary" --version </dev/null)
    [ "$got" = "quorx $version" ] || fail "the unpacked binary says '$got'"
fi

# Built with the window: its module in a folder of the game's own, hardened and stripped as the
# binary, found by the unpacked binary (which answers, without a display, as the window does);
# SDL2 loaded by the module alone; the desktop's entry, description and icons, and SDL2 among
# Depends.
module=$(find "$root" -name quorx-window.so)
if [ -n "$module" ]; then
    case ${module#"$root"} in
        /lib/*/quorx/quorx-window.so | /lib/quorx/quorx-window.so) ;;
        *) fail "the window's module is at ${module#"$work/root"}" ;;
    esac
    readelf -lW "$module" | grep -q GNU_RELRO || fail "the module has no relro"
    readelf -dW "$module" | grep -q 'FLAGS.*BIND_NOW' || fail "the module is not linked with -z now"
    # _FORTIFY_SOURCE took effect in the module too: the X error's message is the checked fprintf.
    readelf -sW --dyn-syms "$module" | grep -q __fprintf_chk || fail "no fortified function"
    readelf -SW "$module" | grep -qE '\] \.(comment|note) |\.debug_|\.symtab ' &&
        fail "the module is not stripped of its symbols, .comment and .note"
    readelf -dW "$binary" | grep -q libSDL2 && fail "the binary itself loads SDL2"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$binary" --window </dev/null \
        >/dev/null 2>"$work/err"
    grep -q "^quorx: no display" "$work/err" ||
        fail "the unpacked binary did not load its window: $(cat "$work/err")"
    entry=$root/share/applications/org.quorx.Quorx.desktop
    metainfo=$root/share/metainfo/org.quorx.Quorx.metainfo.xml
    icons=()
    for size in 32 64 128 256; do
        icons+=("$root/share/icons/hicolor/${size}x${size}/apps/org.quorx.Quorx.png")
    done
    for file in "$entry" "$metainfo" "${icons[@]}"; do
        [ -f "$file" ] || fail "${file#"$work/root"} not in the package"
    done
    CI=true bash "$(dirname "$0")/../../src/platform/window/desktop/validate.sh" "$entry" \
        /usr/games/quorx "$metainfo" "${icons[@]}" >"$work/validate" 2>&1 ||
        fail "the desktop files: $(cat "$work/validate")"
    field Depends | grep -q 'libsdl2-2.0-0' || fail "Depends has no libsdl2-2.0-0: '$(field Depends)'"
fi

if [ "$failures" = 0 ]; then
    echo "PASS: $(basename "$deb"), $(stat -c %s "$deb") bytes, Installed-Size $(field Installed-Size) KiB;" \
        "usr/games/quorx $(stat -c %s "$binary") bytes"
    echo "Depends: $(field Depends)"
fi
exit "$failures"
