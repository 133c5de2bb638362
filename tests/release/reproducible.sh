#!/usr/bin/env bash
# The Debian package is reproducible: one commit, cloned into two folders of different names
# and depths and built by `make deb` in each at another time, with another umask, time zone and
# locale, gives the same .deb byte for byte; every time in it is the commit's
# (SOURCE_DATE_EPOCH). The clones hold the committed tree, not changes not yet committed.
# Usage: reproducible.sh [commit] (default: HEAD of this checkout). KEEP=folder keeps the package
# there with its build's CMakeCache.txt, as tests/release/deb.sh reads a build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$here" rev-parse --verify "${1:-HEAD}^{commit}")
committed=$(git -C "$here" log -1 --format=%ct "$commit")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build <folder> <umask> <variable=value...>: a clone of the commit in <folder>, then make deb
# there with that umask (the checkout's files take it too) and environment.
build() {
    local folder=$1 mask=$2
    shift 2
    (
        umask "$mask"
        git clone -q --no-local --no-checkout "$here" "$folder"
        git -C "$folder" checkout -q --detach "$commit"
        cd "$folder"
        env -u SOURCE_DATE_EPOCH "$@" make deb >build.log 2>&1
    ) || { tail -30 "$folder/build.log"; echo "FAIL: make deb in $folder"; exit 1; }
}
build "$work/a" 022 TZ=UTC LC_ALL=C.UTF-8
build "$work/second/clone/of-quorx" 002 TZ=Pacific/Kiritimati LC_ALL=C LANG=
one=("$work"/a/build-deb/quorx_*.deb)
other=("$work"/second/clone/of-quorx/build-deb/quorx_*.deb)
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    cp "${one[0]}" "$work/a/build-deb/CMakeCache.txt" "$KEEP/"
fi

failures=0
if ! cmp "${one[0]}" "${other[0]}"; then
    echo "FAIL: the two builds differ"
    failures=1
fi
# Every member of the .deb, and every entry of its archives, is dated at the commit.
times() {
    ar tv "$1"
    dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time
    dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
}
expected=$(TZ=UTC date -d "@$committed" '+%Y-%m-%d %H:%M:%S')
arDate=$(LC_ALL=C TZ=UTC date -d "@$committed" '+%b %e %H:%M %Y' | tr -s ' ')
while read -r line; do
    case $line in
        *"$expected"* | *"$arDate"*) ;;
        *) echo "FAIL: not dated at the commit ($expected): $line"; failures=1 ;;
    esac
done < <(TZ=UTC times "${one[0]}" | tr -s ' ')
[ "$failures" = 0 ] &&
    echo "PASS: $(basename "${one[0]}") built twice, the same $(stat -c %s "${one[0]}") bytes, dated $expected UTC"
exit "$failures"
