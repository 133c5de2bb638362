#!/usr/bin/env bash
# End to end in tmux (80 x 25): an option item rewrites its text, Speed and Colors open and
# close, the controls screen rebinds a key and shows its name, q quits with status 0 and the
# terminal is back in cooked mode.
# Usage: options.sh path/to/quorx
set -euo pipefail

BIN=$(realpath "${1:?usage: options.sh path/to/quorx}")
command -v tmux >/dev/null || { echo "SKIP: tmux not found"; exit 77; }

SOCKET=quorx-opts-$$
WORK=$(mktemp -d)
tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    tm capture-pane -p -t opts 2>/dev/null >&2 || true
    exit 1
}

screen() { tm capture-pane -p -t opts; }

# Waits up to 10 s for a fixed text to appear on the screen (or, with "gone", to leave it).
wait_for() {
    local text=$1 mode=${2:-shown}
    for _ in $(seq 1 200); do
        if screen | grep -qF -- "$text"; then
            [[ $mode == shown ]] && return 0
        else
            [[ $mode == gone ]] && return 0
        fi
        sleep 0.05
    done
    fail "timed out waiting for '$text' ($mode)"
}

keys() { tm send-keys -t opts "$@"; }

# The pane runs the program, then records its status and the terminal modes it left behind.
tm new-session -d -s opts -x 80 -y 25 \
    "TERM=xterm-256color '$BIN'; echo \$? > '$WORK/status'; stty -a > '$WORK/stty'; sleep 60"

wait_for "Play Game"

# Number of Players: 1 -> 2.
wait_for "Number of Players - 1"
keys n
wait_for "  Number of Players - 2"

# Speed opens with its list and Escape closes it.
keys s
wait_for "Suicidal"
wait_for "Boring"
keys Escape
wait_for "Suicidal" gone

# Colors: the target list, then the colour list for Background; Escape closes both.
keys c
wait_for "Snake 1"
keys Enter
wait_for "Bright Magenta"
keys Escape
wait_for "Bright Magenta" gone
wait_for "Snake 1" gone

# Controls (the item after Colors): rebind player 1's up-left to J.
keys Down Enter
wait_for "Plyr 1"
wait_for " Home "
keys Enter j
wait_for "│ J    │ Up   │"
keys Escape
wait_for "Plyr 1" gone

# Opening the screen again shows the new name.
keys Enter
wait_for "Plyr 2"
screen | grep -qF "│ J    │ Up   │" || fail "the rebound key's name is not shown on reopening"
keys Escape
wait_for "Plyr 2" gone

keys q
for _ in $(seq 1 200); do
    [[ -s $WORK/status ]] && break
    sleep 0.05
done
[[ -s $WORK/status ]] || fail "the program did not end after q"
status=$(cat "$WORK/status")
[[ $status == 0 ]] || fail "exit status $status"
for _ in $(seq 1 40); do
    [[ -s $WORK/stty ]] && break
    sleep 0.05
done
grep -qE '(^|[ ;])icanon([ ;]|$)' "$WORK/stty" && grep -qE '(^|[ ;])echo([ ;]|$)' "$WORK/stty" ||
    fail "terminal not back in cooked mode: $(cat "$WORK/stty")"
echo "PASS: options"
