# shellcheck shell=bash
# What the end-to-end scripts share: a private tmux server at 80 x 25 with a plain bash in
# it, a scratch folder, a script that runs the game and records how it ended, and helpers that
# read the screen and wait on it. Sourced, not run.

# Sets binary, socket and work from the script's tag and its argument (the path to quorx);
# skips the test where tmux is missing (exit 77, which CTest reports as skipped). The server's
# socket is in the scratch folder, and both go when the script ends: nothing is left in the
# system's temporary folder. The locale is C.UTF-8 whatever the caller's, as tmux draws the
# game's frames and blocks only in a UTF-8 locale.
e2eSetUp() {
    binary=$(realpath "${2:?usage: $1.sh <path to quorx>}")
    if ! command -v tmux >/dev/null; then
        echo "SKIP: tmux is not installed"
        exit 77
    fi
    export LC_ALL=C.UTF-8
    work=$(mktemp -d)
    socket="$work/tmux.sock"
    trap cleanup EXIT
    trap "exit 1" INT TERM HUP
}
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null
    rm -rf "$work"
}
fail() {
    echo "FAIL: $*"
    echo "--- screen:"
    tmux -S "$socket" capture-pane -p 2>/dev/null
    exit 1
}

# Writes $work/run.sh: it runs the game ($1, the command that starts it; by default the binary
# alone), then records its status in $work/status and the terminal's modes in $work/stty.
writeRunScript() {
    local launch=${1:-\"$binary\"}
    {
        printf '%s\n' "$launch"
        printf 'echo "status=$?" >"%s/status"\n' "$work"
        printf 'stty -a >"%s/stty"\n' "$work"
    } >"$work/run.sh"
}
# Starts the server with bash in its window ($*: more options for that bash).
startShell() {
    tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash --norc --noprofile $*" ||
        fail "tmux would not start"
}

# shellcheck source=waits.sh
. "${BASH_SOURCE[0]%/*}/waits.sh"

# For the scripts that read the screen's colours: sets python and xscreen, or skips where
# python3 is missing (under CI it fails instead).
needPython() {
    python=/usr/bin/python3
    [ -x "$python" ] || python=$(command -v python3)
    if [ -z "$python" ]; then
        [ "${CI:-}" = true ] && { echo "FAIL: python3 is not installed (CI must install it)"; exit 1; }
        echo "SKIP: python3 is not installed"
        exit 77
    fi
    xscreen="${BASH_SOURCE[0]%/*}/xscreen.py"
}

# The screen as text ($@: more options for capture-pane, -e for the colour codes too).
screen() { tmux -S "$socket" capture-pane -p "$@"; }
keys() { tmux -S "$socket" send-keys "$@"; }
# The screen as text with the game's blocks (blanks in a colour) as full blocks (needPython).
blocks() { screen -e -N | "$python" "$xscreen" blocks; }
waitGone() { waitFor -v "$@"; }

# The colour codes directly in front of a menu item's text (with its two leading blanks): the
# highlighted item has colours of its own, the others share the panel's and have none there.
itemColours() {
    local line prefix
    line=$(screen -e | grep -F -- "  $1" | head -1)
    prefix=${line%%"  $1"*}
    printf '%s' "$prefix" | grep -oE $'(\e\\[[0-9;]*m)+$'
}
highlighted() { [ -n "$(itemColours "$1")" ]; }
# Waits up to 5 s for the highlight on the menu item $1: the list is drawn and reads keys.
waitHighlight() { waitUntil 50 highlighted "$1"; }

# Waits up to 10 s for the game to end, then checks that it ended with status $1 and left the
# terminal cooked; $2 says what ended it, for the messages.
checkEnded() {
    for _ in $(seq 100); do
        [ -s "$work/stty" ] && break
        sleep 0.1
    done
    [ -s "$work/status" ] || fail "the game did not end after $2"
    grep -qx "status=$1" "$work/status" ||
        fail "exit $(cat "$work/status") after $2, expected status=$1"
    # stty -a writes a mode that is off with a leading '-', which grep -w would take as a match.
    grep -qE '(^|[ ;])icanon([ ;]|$)' "$work/stty" ||
        fail "the terminal was left without icanon after $2"
    grep -qE '(^|[ ;])echo([ ;]|$)' "$work/stty" ||
        fail "the terminal was left without echo after $2"
}
