#!/usr/bin/env bash
# The mouse in tmux, by SGR reports written to the game as the terminal would send them: motion
# moves the highlight one item per cell crossed, the left button chooses, the right button
# leaves through the farewell with status 0.
# Usage: mouse.sh <path to quorx>
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp mouse "${1:-}"

writeRunScript
startShell
keys "clear; bash $work/run.sh" Enter
waitFor "Play Game" || fail "the main menu did not come up"
waitHighlight "Play Game" || fail "the main menu has no highlight"

report() { keys -l $'\e[<'"$1;$2;$3$4"; }
# The first report only fixes where the pointer is; each row crossed after it is one step down.
# The menu moves one item a read, so each step is awaited before the next report.
report 35 40 12 M
report 35 40 13 M
waitHighlight "Instructions" || fail "motion by a row did not move the highlight to Instructions"
report 35 40 14 M
waitHighlight "Number of Players" || fail "motion by another row did not move the highlight on"
report 0 40 14 M
report 0 40 14 m
waitFor "Number of Players - 2" || fail "a left click did not change Number of Players"
screen | sed -n 13p | grep -qF "Number of Players - 2" || fail "the item is not on row 13"

report 2 40 14 M
waitFor "Thank You For Playing" || fail "the right button did not leave through the farewell"
checkEnded 0 "the right button"
echo "PASS: mouse motion, left click, right click"
