#!/usr/bin/env bash
# The real binary's command line with no terminal anywhere: standard input from /dev/null,
# output and errors to files. Each option, wrong ones, and no option at all (refused: not a
# terminal); then TERM=dumb on a real pseudo-terminal (script(1)), which is refused too; and,
# where the window is built, the window without a display to open it on.
# Usage: command_line.sh <path to quorx> <version>
set -u
binary=${1:?usage: command_line.sh <path to quorx> <version>}
version=${2:?usage: command_line.sh <path to quorx> <version>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check <status> <stdout pattern> <stderr pattern> [arguments...]: an empty pattern means
# "nothing at all"; a pattern is a grep -E on the whole text.
check() {
    local status=$1 out=$2 err=$3
    shift 3
    "$binary" "$@" </dev/null >"$work/out" 2>"$work/err"
    local got=$?
    local what="quorx $*"
    [ "$got" = "$status" ] || { echo "FAIL: $what: status $got, not $status"; failures=1; }
    expect "$what" out "$out"
    expect "$what" err "$err"
}
expect() {
    local what=$1 stream=$2 pattern=$3
    if [ -z "$pattern" ]; then
        [ ! -s "$work/$stream" ] || { echo "FAIL: $what: std$stream not empty:"; cat "$work/$stream"; failures=1; }
    elif ! grep -Eq -- "$pattern" "$work/$stream"; then
        echo "FAIL: $what: std$stream does not match '$pattern':"
        cat "$work/$stream"
        failures=1
    fi
}

usage='^Usage: quorx \[OPTION\]'
check 0 "$usage" "" --help
check 0 "$usage" "" -h
check 0 "^quorx ${version//./\\.}\$" "" --version
check 0 "^quorx ${version//./\\.}\$" "" --version --help
check 2 "" "^quorx: unknown option '--bogus'\$" --bogus
check 2 "" "$usage" --bogus
check 2 "" "^quorx: unknown option '-x'\$" -x
check 2 "" "^quorx: unexpected argument 'play'\$" play
check 2 "" "^quorx: unknown option '--bogus'\$" --bogus --help
check 1 "" "^quorx: standard input and output must be a terminal\$"
# Network play's options: wrong ones are usage errors; right ones still need a terminal (or
# say that the build has none), before anything listens or connects.
check 2 "" "^quorx: option '--host' needs \[ADDRESS:\]PORT\$" --host
check 2 "" "^quorx: option '--join' needs ADDRESS:PORT CODE\$" --join 127.0.0.1:7000
check 2 "" "^quorx: option '--code' goes with --host\$" --code abc
noTerminal='^quorx: (standard input and output must be a terminal|this build has no network play)'
check 1 "" "$noTerminal" --host 127.0.0.1:0
check 1 "" "$noTerminal" --join 127.0.0.1:7000 abc
check 1 "" "$noTerminal" --watch 127.0.0.1:7000 abc
# The help is the whole usage and nothing else; the version is one line.
"$binary" --version </dev/null | wc -l | grep -qx 1 || { echo "FAIL: --version is not one line"; failures=1; }

# TERM=dumb on a terminal: one line on standard error, status 1, the terminal untouched.
if command -v script >/dev/null; then
    TERM=dumb script -qec "'$binary' 2>'$work/err'" "$work/typescript" </dev/null >"$work/out"
    got=$?
    [ "$got" = 1 ] || { echo "FAIL: TERM=dumb: status $got, not 1"; failures=1; }
    expect "TERM=dumb quorx" err "^quorx: this terminal \(TERM=dumb\) cannot place the cursor"
    if grep -q $'\e' "$work/out"; then echo "FAIL: TERM=dumb: escape codes sent"; failures=1; fi
else
    echo "note: script(1) missing, TERM=dumb on a terminal not tried"
fi

# No display to open a window on: SDL then falls back to drivers that show nothing to anyone
# (offscreen, dummy), which the window refuses unless SDL_VIDEODRIVER asks for them: one line,
# status 1, at once (a run that goes on is ended by timeout, status 124). Asked for with DISPLAY
# unset, empty, naming a display that is not there or no display at all; and chosen by a start
# without a terminal, with a display that is not there.
if [ -e "$(dirname "$binary")/quorx-window.so" ]; then  # built with the window
    noDisplay() { # <what> [VARIABLE=value...] -- [option...]
        local what=$1 settings=()
        shift
        while [ "$1" != -- ]; do
            settings+=("$1")
            shift
        done
        shift
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${settings[@]}" \
            timeout 10 "$binary" "$@" </dev/null >"$work/out" 2>"$work/err"
        local got=$?
        [ "$got" = 1 ] || { echo "FAIL: $what: status $got, not 1"; failures=1; }
        expect "$what" out ""
        expect "$what" err '^quorx: no display to open a window on \(DISPLAY, WAYLAND_DISPLAY\)$'
    }
    noDisplay "--window, DISPLAY unset" -- --window
    noDisplay "--window, DISPLAY empty" DISPLAY= -- --window
    noDisplay "--window, DISPLAY=:999" DISPLAY=:999 -- --window
    noDisplay "--window, DISPLAY=garbage" DISPLAY=garbage -- --window
    noDisplay "no terminal, DISPLAY=:999" DISPLAY=:999 --
else
    echo "note: built without the window, its refusal without a display not tried"
fi

[ "$failures" = 0 ] && echo "PASS"
exit "$failures"
