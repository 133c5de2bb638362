#!/usr/bin/env bash
# A match in tmux at 80 x 25: no human players (n, n), Play Game (p); the field and the
# scoreboard appear, a "Round Over." window comes, a key closes it and play goes on, Escape
# returns to the main menu, q ends with status 0 and the terminal is back in cooked mode.
# Usage: game.sh <path to quorx>
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp game "${1:-}"
needPython
writeRunScript
wall=$(printf '█%.0s' $(seq 80))

startShell
keys "bash $work/run.sh" Enter

waitFor "Play Game" || fail "the main menu did not come up"
waitHighlight "Play Game" || fail "the main menu has no highlight"
keys n
waitFor "Number of Players - 2" 50 || fail "n did not step the number of players to 2"
keys n
waitFor "Number of Players - 0" 50 || fail "n did not step the number of players to 0"

keys p
# The scoreboard is drawn after the field: once it is there, so are the walls. The blocks are
# blanks in their colour: read as text, they are the blocks.
scoreboard() {
    blocks | sed -n 25p | grep -qE '^ {14}██ +[0-9]+ +██ +[0-9]+ +██ +[0-9]+ +██ +[0-9]+'
}
waitUntil 50 scoreboard || fail "no scoreboard on row 25"
[ "$(blocks | sed -n 1p)" = "$wall" ] || fail "row 1 is not a wall"
[ "$(blocks | sed -n 24p)" = "$wall" ] || fail "row 24 is not a wall"
blocks | sed -n 12p | grep -qE '^██.*██$' || fail "the field's sides are missing"

# With no human players the snakes play by themselves until a round is over.
waitFor "Round Over." 600 || fail "no Round Over. window within a minute"
keys Space
waitGone "Round Over." 50 || fail "a key did not close the Round Over. window"
wallOnTop() { [ "$(blocks | sed -n 1p)" = "$wall" ]; }
waitUntil 50 wallOnTop || fail "the next round did not start"

# Escape leaves at once; should it land on a Round Over. window, it just closes that one.
back=no
for _ in 1 2 3 4 5; do
    keys Escape
    if waitFor "Play Game" 30; then
        back=yes
        break
    fi
done
[ "$back" = yes ] || fail "Escape did not return to the main menu"

# The menu's return shows that the last Escape was taken alone, so q cannot join it as Alt+Q.
keys q
checkEnded 0 q
echo "PASS: 0 players, field and scoreboard, Round Over., a key goes on, Escape, q, status 0"
