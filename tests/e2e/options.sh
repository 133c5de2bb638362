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
trap "exit 1" INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    tm capture-pane -p -t opts >&2 2>/dev/null || true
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
# A lone ESC counts as the Escape key only once no further byte follows within about 30 ms.
escape() {
    keys Escape
    sleep 0.2
}

# The pane runs the program, then records its status and the terminal modes it left behind.
tm new-session -d -s opts -x 80 -y 25 \
    "TERM=xterm-256color '$BIN'; echo \$? > '$WORK/status'; stty -a > '$WORK/stty'; sleep 60"

wait_for "Play Game"

# Number of Players: 1 -> 2.
wait_for "Number of Players - 1"
keys n
wait_for "  Number of Players - 2"

# Speed opens with its list; after Escape the main menu has the keys again (the speed list
# has no item beginning with C, so only the main menu opens Colors).
keys s
wait_for "Suicidal"
wait_for "Boring"
escape

# Colors: the target list, then the colour list for Background; Escape at the colour list
# closes both windows and the target list is blanked away.
keys c
wait_for "Snake 1"
keys Enter
wait_for "Bright Magenta"
escape
wait_for "Snake 1" gone

# Controls (the item after Colors): rebind player 1's up-left to J.
keys Down Enter
wait_for "Plyr 1"
wait_for "│ Home │ Up   │"
keys Enter j
wait_for "│ J    │ Up   │"
escape

# Back on the main menu: n works there again (2 -> 0).
keys n
wait_for "  Number of Players - 0"

# Opening the screen again (End, Up, Up: Controls) shows the new name.
keys End Up Up Enter
wait_for "Plyr 2"
wait_for "│ J    │ Up   │"
escape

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
