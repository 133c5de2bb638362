#!/usr/bin/env bash
# The game in tmux at 80 x 25: the main menu comes up, Down moves the highlight, q shows the
# farewell and ends with status 0, and the terminal is back in cooked mode afterwards.
# Usage: menu.sh <path to quorx>
set -u
binary=$(realpath "${1:?usage: menu.sh <path to quorx>}")
if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed"
    exit 0
fi
socket="quorx-$$"
work=$(mktemp -d)
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- screen:"
    tmux -L "$socket" capture-pane -p 2>/dev/null
    exit 1
}

# Runs the game and, after it, records its status and the terminal's modes.
cat >"$work/run.sh" <<SCRIPT
"$binary"
echo "status=\$?" >"$work/status"
stty -a >"$work/stty"
SCRIPT

screen() { tmux -L "$socket" capture-pane -p; }
colours() { tmux -L "$socket" capture-pane -p -e; }
# Waits up to 10 s for a text on the screen.
waitFor() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
# The colour codes directly in front of a menu item's text (with its two leading blanks): the
# highlighted item has colours of its own, the others share the panel's and have none there.
itemColours() {
    local line prefix
    line=$(colours | grep -F -- "  $1" | head -1)
    prefix=${line%%"  $1"*}
    printf '%s' "$prefix" | grep -oE $'(\e\\[[0-9;]*m)+$'
}

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash --norc --noprofile" ||
    fail "tmux would not start"
tmux -L "$socket" send-keys "bash $work/run.sh" Enter

waitFor "Play Game" || fail "the main menu did not come up"
waitFor "Quit" || fail "the main menu is incomplete"
sleep 0.3
current=$(itemColours "Play Game")
other=$(itemColours "Instructions")
[ -n "$current" ] || fail "Play Game is not highlighted at the start"
[ "$current" != "$other" ] || fail "Instructions is highlighted at the start too"

tmux -L "$socket" send-keys Down
for _ in $(seq 50); do
    [ "$(itemColours "Instructions")" = "$current" ] && break
    sleep 0.1
done
[ "$(itemColours "Instructions")" = "$current" ] || fail "Down did not move the highlight to Instructions"
[ "$(itemColours "Play Game")" != "$current" ] || fail "Play Game kept its highlight after Down"

tmux -L "$socket" send-keys q
waitFor "Thank You For Playing" || fail "no farewell after q"
for _ in $(seq 100); do
    [ -s "$work/stty" ] && break
    sleep 0.1
done
[ -s "$work/status" ] || fail "the game did not end after q"
grep -qx "status=0" "$work/status" || fail "exit $(cat "$work/status"), expected status=0"
grep -qw -- "icanon" "$work/stty" || fail "the terminal was left without icanon"
grep -qw -- "echo" "$work/stty" || fail "the terminal was left without echo"
screen | grep -qF "Thank You For Playing" || fail "the farewell did not stay on the screen"
echo "PASS: menu, highlight, farewell, status 0, cooked mode"
