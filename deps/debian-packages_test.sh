#!/usr/bin/env bash
# deps/debian-packages.sh: the README's table is the list's, and `missing` names exactly the
# packages that are not installed, by dpkg's word or, for a package with a program, by the
# program's presence, of the groups asked for.
# Usage: debian-packages_test.sh <README.md>
set -u
readme=${1:?usage: debian-packages_test.sh <README.md>}
tool="$(dirname "$0")/debian-packages.sh"
failures=0
fail() { echo "FAIL: $*"; failures=1; }

bash "$tool" check-readme "$readme" || failures=1

if ! command -v dpkg-query >/dev/null; then
    [ "$failures" = 0 ] || exit 1
    echo "SKIP: not Debian (no dpkg-query): what is missing cannot be asked"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Installed on every Debian machine: dpkg and bash (Essential); never: the made-up names.
cat >"$work/list" <<'LIST'
# A fixture.
[one] the first group
dpkg
quorx-no-such-package
[two] the second, with programs
quorx-no-such-package-but-its-program bash
quorx-no-such-package-nor-program quorx-no-such-program

bash
LIST
expect() {
    local want=$1 got
    shift
    got=$(DEPS_LIST="$work/list" bash "$tool" missing "$@" | tr '\n' ' ')
    [ "$got" = "$want" ] || fail "missing $*: '$got', not '$want'"
}
expect "quorx-no-such-package quorx-no-such-package-nor-program " 
expect "quorx-no-such-package " one
expect "quorx-no-such-package-nor-program " two
expect "quorx-no-such-package quorx-no-such-package-nor-program " two one
DEPS_LIST="$work/list" bash "$tool" missing three >/dev/null 2>&1 && fail "an unknown group is taken"
[ "$(DEPS_LIST="$work/list" bash "$tool" table | sed -n 3p)" = \
    "| one | the first group | \`dpkg\` \`quorx-no-such-package\` |" ] || fail "table: $(DEPS_LIST="$work/list" bash "$tool" table)"

[ "$failures" = 0 ] && echo "PASS"
exit "$failures"
