#!/usr/bin/env bash
# The game in tmux in a locale that is not UTF-8 (LC_ALL=C, as `su - player` gives): every byte
# it writes, from the first frame to the farewell, is ASCII; its lines come in the line-drawing
# set and show as lines; it ends with ASCII in G0.
# Usage: locale.sh <path to quorx>
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp locale "${1:-}"
writeRunScript "LC_ALL=C LANG=C \"$binary\""

startShell
tmux -S "$socket" pipe-pane -o "cat >>$work/out" || fail "tmux would not pipe the pane"
keys "bash $work/run.sh" Enter

waitFor "Play Game" || fail "the main menu did not come up"
# capture-pane -e marks the cells of the line-drawing set by SO and SI around them.
frameInLines() { screen -e | grep -qF $'\016lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk'; }
waitUntil 30 frameInLines || fail "the menu's frame is not drawn in lines"
keys i
waitFor "Page 1 of 2" 50 || fail "i did not open the instructions"
keys Escape
waitFor "Play Game" 50 || fail "Escape did not return from the instructions"
keys q
waitFor "Thank You For Playing" || fail "no farewell after q"
checkEnded 0 q

# From the run script's own command line on, what the game wrote.
out=$(LC_ALL=C sed -n '/run\.sh/,$p' "$work/out" | LC_ALL=C tr -d '\000-\177' | wc -c)
[ "$out" -eq 0 ] || fail "$out bytes above 0x7F"
grep -qF $'\e(0' "$work/out" || fail "no line-drawing set"
last=$(grep -aoE $'\e\\((0|B)' "$work/out" | tail -1)
[ "$last" = $'\e(B' ] || fail "G0 was not left with ASCII"
echo "PASS: LC_ALL=C: only ASCII, lines by the line-drawing set, ASCII in G0 at the end"
