#!/usr/bin/env bash
# The game in tmux at 80 x 25: the main menu comes up, Down moves the highlight, q shows the
# farewell and ends with status 0, and the terminal is back in cooked mode afterwards.
# Usage: menu.sh <path to quorx>
set -u
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp menu "${1:-}"
writeRunScript

# The colour codes directly in front of a menu item's text (with its two leading blanks): the
# highlighted item has colours of its own, the others share the panel's and have none there.
itemColours() {
    local line prefix
    line=$(screen -e | grep -F -- "  $1" | head -1)
    prefix=${line%%"  $1"*}
    printf '%s' "$prefix" | grep -oE $'(\e\\[[0-9;]*m)+$'
}

startShell
keys "bash $work/run.sh" Enter

waitFor "Play Game" || fail "the main menu did not come up"
waitFor "Quit" || fail "the main menu is incomplete"
sleep 0.3
current=$(itemColours "Play Game")
other=$(itemColours "Instructions")
[ -n "$current" ] || fail "Play Game is not highlighted at the start"
[ "$current" != "$other" ] || fail "Instructions is highlighted at the start too"

keys Down
for _ in $(seq 50); do
    [ "$(itemColours "Instructions")" = "$current" ] && break
    sleep 0.1
done
[ "$(itemColours "Instructions")" = "$current" ] || fail "Down did not move the highlight to Instructions"
[ "$(itemColours "Play Game")" != "$current" ] || fail "Play Game kept its highlight after Down"

keys q
waitFor "Thank You For Playing" || fail "no farewell after q"
checkEnded 0 q
screen | grep -qF "Thank You For Playing" || fail "the farewell did not stay on the screen"
echo "PASS: menu, highlight, farewell, status 0, cooked mode"
