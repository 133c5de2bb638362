#!/usr/bin/env bash
# `cmake --install` of the build tree into a scratch DESTDIR: the binary, the manual page and
# the documents where a packager expects them (the licences in copyright alone, the documents
# that the README links to beside it); the page renders without a warning; the installed binary
# answers --version; in a build with the window the desktop entry starts the binary where this
# install put it, under two prefixes. The binary's folder is the build's CMAKE_INSTALL_BINDIR
# (bin, or games as a Debian package has it).
# Usage: install.sh <build directory> <config> <version> [<bindir>]
set -u
usage="usage: install.sh <build directory> <config> <version> [<bindir>]"
build=${1:?$usage}
config=${2:-}
version=${3:?$usage}
bindir=${4:-bin}
if ! command -v groff >/dev/null; then
    echo "SKIP: groff is not installed (Debian: groff), the manual page cannot be checked"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr ${config:+--config "$config"} \
    >"$work/log" 2>&1 || { cat "$work/log"; fail "cmake --install failed"; exit 1; }
root="$work/root/usr"
for file in "$bindir/quorx" share/man/man6/quorx.6 share/doc/quorx/README.md share/doc/quorx/copyright; do
    [ -f "$root/$file" ] || fail "$file not installed"
done
# Every document that the README links to lies where the link finds it, beside the README.
links=$(grep -o '](doc/[^)#]*' "$(dirname "$0")/../../README.md" | cut -c3- | sort -u)
[ -n "$links" ] || fail "the README links to no document in doc/"
for link in $links; do
    [ -f "$root/share/doc/quorx/$link" ] || fail "$link, which the README links to, not installed"
done
[ ! -e "$root/share/doc/quorx/LICENSE" ] || fail "LICENSE installed beside copyright"
[ -x "$root/$bindir/quorx" ] || fail "$bindir/quorx is not executable"
[ "$("$root/$bindir/quorx" --version </dev/null)" = "quorx $version" ] || fail "installed --version"

page="$root/share/man/man6/quorx.6"
if [ -f "$page" ]; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "the manual page warns: $warnings"
    grep -q "@" "$page" && fail "the manual page has an unreplaced @VARIABLE@"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS TERMINALS "EXIT STATUS" ENVIRONMENT; do
        grep -q "^\.SH \"\?$section\"\?\$" "$page" || fail "the manual page has no $section"
    done
    grep -q "quorx $version" "$page" || fail "the manual page does not carry version $version"
fi

# The entry names the binary by the prefix of the install that wrote it.
entryStarts() {
    local entry="$work/$1$2/share/applications/org.quorx.Quorx.desktop"
    grep -qxF "Exec=$2/$bindir/quorx --window" "$entry" ||
        fail "the entry under $2 does not start $2/$bindir/quorx: $(grep '^Exec=' "$entry")"
}
if [ -n "$(find "$root" -name quorx-window.so)" ]; then  # built with the window
    # The installed binary finds its window's module where the install put it.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$root/$bindir/quorx" --window </dev/null \
        >/dev/null 2>"$work/err"
    grep -q "^quorx: no display" "$work/err" ||
        fail "the installed binary did not load its window: $(cat "$work/err")"
    entryStarts root /usr
    DESTDIR="$work/other" cmake --install "$build" --prefix /opt/quorx ${config:+--config "$config"} \
        >"$work/log" 2>&1 || { cat "$work/log"; fail "cmake --install --prefix /opt/quorx failed"; }
    entryStarts other /opt/quorx
fi

[ "$failures" = 0 ] && echo "PASS: $(cd "$work/root" && find . -type f | sort | tr '\n' ' ')"
exit "$failures"
