#!/usr/bin/env bash
# The game in tmux at 80 x 25: the main menu comes up, Down moves the highlight, q shows the
# farewell and ends with status 0, and the terminal is back in cooked mode afterwards.
# Usage: menu.sh <path to quorx>
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp menu "${1:-}"
writeRunScript

startShell
keys "bash $work/run.sh" Enter

waitFor "Play Game" || fail "the main menu did not come up"
waitFor "Quit" || fail "the main menu is incomplete"
waitHighlight "Play Game" || fail "Play Game is not highlighted at the start"
current=$(itemColours "Play Game")
other=$(itemColours "Instructions")
[ "$current" != "$other" ] || fail "Instructions is highlighted at the start too"

keys Down
hasHighlight() { [ "$(itemColours "$1")" = "$current" ]; }
waitUntil 50 hasHighlight "Instructions" || fail "Down did not move the highlight to Instructions"
[ "$(itemColours "Play Game")" != "$current" ] || fail "Play Game kept its highlight after Down"

keys q
waitFor "Thank You For Playing" || fail "no farewell after q"
checkEnded 0 q
screen | grep -qF "Thank You For Playing" || fail "the farewell did not stay on the screen"
echo "PASS: menu, highlight, farewell, status 0, cooked mode"
