#!/usr/bin/env bash
# The Debian packages of deps/debian-packages.txt, by group (every group when none is named):
#   install [group...]   installs what is missing (apt-get, through sudo when not root); with
#                        the web group also the page tests' puppeteer-core (npm ci in tests/web,
#                        the browser never downloaded)
#   missing [group...]   prints what is missing, one package a line
#   table                prints the README's table of the groups and their packages
#   check-readme FILE    fails when FILE's table is not the one `table` prints
# A package followed by a program in the list counts as there when that program is.
# DEPS_LIST names another list (the tests' fixtures).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=${DEPS_LIST:-$here/debian-packages.txt}

# Each package line as "group package [program]", comments and headings gone.
entries() {
    awk '/^[[:space:]]*(#|$)/ { next }
         /^\[/ { group = substr($1, 2, length($1) - 2); next }
         { print group, $1, $2 }' "$list"
}
groups() { awk '/^\[/ { print substr($1, 2, length($1) - 2) }' "$list"; }
# The packages of the groups named (every group without any), one a line, with their programs.
selected() {
    local wanted=" $* "
    entries | while read -r group package program; do
        if [ $# = 0 ] || [[ $wanted == *" $group "* ]]; then echo "$package $program"; fi
    done
}
checkGroups() {
    local group
    for group in "$@"; do
        groups | grep -qx -- "$group" ||
            { echo "deps: no group '$group'; the groups: $(groups | tr '\n' ' ')" >&2; exit 2; }
    done
}
missing() {
    local installed
    command -v dpkg-query >/dev/null || return 0  # not Debian: nothing to say
    installed=$(selected "$@" | awk '{ print $1 }' | xargs dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' 2>/dev/null |
        awk '$2 == "ii" { print $1 }' || true)
    selected "$@" | while read -r package program; do
        if [ -n "$program" ]; then
            command -v "$program" >/dev/null || echo "$package"
        elif ! grep -qx "$package" <<<"$installed"; then
            echo "$package"
        fi
    done
}

install() {
    local need
    if ! command -v apt-get >/dev/null; then
        echo "deps: no apt-get here; install the equivalents of: $(selected "$@" | awk '{ print $1 }' | tr '\n' ' ')" >&2
        return 0
    fi
    mapfile -t need < <(missing "$@")
    if [ ${#need[@]} -gt 0 ]; then
        local as=()
        if [ "$(id -u)" != 0 ]; then
            command -v sudo >/dev/null ||
                { echo "deps: not root and no sudo; as root: apt-get install ${need[*]}" >&2; exit 1; }
            as=(sudo)
        fi
        echo "deps: installing ${need[*]}"
        "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
    fi
    if [ $# = 0 ] || [[ " $* " == *" web "* ]]; then puppeteer; fi
}
# puppeteer-core at the lock file's version, when node_modules is not already that install.
puppeteer() {
    local web="$here/../tests/web"
    if [ ! -f "$web/node_modules/.package-lock.json" ] ||
        [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
        (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
    fi
}

table() {
    echo "| group | what needs it | packages |"
    echo "|---|---|---|"
    awk '/^\[/ { if (group) print row " |"
                 group = substr($1, 2, length($1) - 2)
                 $1 = ""
                 row = "| " group " |" $0 " |"
                 next }
         /^[[:space:]]*(#|$)/ { next }
         { row = row " `" $1 "`" }
         END { print row " |" }' "$list"
}
checkReadme() {
    local readme=${1:?usage: check-readme README.md}
    if ! diff <(table) <(awk '/^\| group \| what needs it \| packages \|$/ { on = 1 }
                             on && !/^\|/ { exit }
                             on' "$readme"); then
        echo "FAIL: $readme's table of packages is not deps/debian-packages.txt's (above: < the list, > the README);"
        echo "      deps/debian-packages.sh table prints it"
        exit 1
    fi
    echo "PASS: $readme's table of packages is the list's"
}

command=${1:-}
shift || true
case $command in
    install) checkGroups "$@" && install "$@" ;;
    missing) checkGroups "$@" && missing "$@" ;;
    table) table ;;
    check-readme) checkReadme "$@" ;;
    *)
        echo "usage: $0 install|missing [group...] | table | check-readme README.md" >&2
        exit 2
        ;;
esac
