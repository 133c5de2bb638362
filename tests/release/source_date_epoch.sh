#!/usr/bin/env bash
# Where the package's time comes from (cmake/source_date_epoch.cmake): SOURCE_DATE_EPOCH when
# the caller sets it; else the last commit's time of a source folder that is a git checkout of
# its own; else, with no git, or in a folder inside some other repository, the fixed time.
# Usage: source_date_epoch.sh <source folder of this project>
set -u
source=${1:?usage: source_date_epoch.sh <source folder>}
script="$source/cmake/source_date_epoch.cmake"
if ! command -v git >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: git is not installed (CI must install it)"; exit 1; }
    echo "SKIP: git is not installed"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fixed=$(sed -n 's/^set(QUORX_FALLBACK_EPOCH \([0-9]*\)).*/\1/p' "$script")
[ -n "$fixed" ] || { echo "FAIL: no QUORX_FALLBACK_EPOCH in $script"; exit 1; }

epochOf() { env -u SOURCE_DATE_EPOCH "$@" cmake -DSOURCE_DIR="$folder" -P "$script" 2>&1; }
# expect <what> <value> <folder> [variable=value...]
expect() {
    local what=$1 value=$2 folder=$3 got
    shift 3
    got=$(epochOf "$@")
    [ "$got" = "$value" ] || { echo "FAIL: $what: $got, not $value"; failures=1; }
}

mkdir -p "$work/plain" "$work/repo/inside"
git -C "$work/repo" init -q
touch "$work/repo/file"
git -C "$work/repo" add file
GIT_COMMITTER_DATE=@1600000000 GIT_AUTHOR_DATE=@1500000000 git -C "$work/repo" \
    -c user.name=test -c user.email=test@localhost commit -qm one

expect "a git checkout: its last commit's time" 1600000000 "$work/repo"
expect "the caller's SOURCE_DATE_EPOCH first" 1234567890 "$work/repo" SOURCE_DATE_EPOCH=1234567890
expect "an empty SOURCE_DATE_EPOCH is unset" 1600000000 "$work/repo" SOURCE_DATE_EPOCH=
expect "no git checkout: the fixed time" "$fixed" "$work/plain"
expect "a folder inside another repository: the fixed time" "$fixed" "$work/repo/inside"
mkdir "$work/bin"
ln -s "$(command -v cmake)" "$work/bin/cmake"
expect "git missing: the fixed time" "$fixed" "$work/repo" PATH="$work/bin"

[ "$failures" = 0 ] && echo "PASS"
exit "$failures"
