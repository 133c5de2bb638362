#!/usr/bin/env bash
# A click is acted on only by a screen that reads the mouse, never later by another: a right
# click during the title leaves the main menu up, and so does a right click on an instructions
# page followed by Escape; a right click in the menu still leaves through the farewell.
# Usage: late_clicks.sh <path to quorx>
set -u
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp late_clicks "${1:-}"

writeRunScript
startShell
rightClick() {
    keys -l $'\e[<2;40;12M'
    keys -l $'\e[<2;40;12m'
}
# The menu stays up (and the game running) for a second after the click.
menuStays() {
    sleep 1
    [ ! -s "$work/status" ] && screen | grep -qF "Play Game"
}

# The title's blocks (blanks in a colour) on a screen without the menu: its frames go on for
# about two seconds.
inTitle() { screen -e | grep -qF '[48;' && ! screen | grep -qF "Play Game"; }

keys "clear; bash $work/run.sh" Enter
waitUntil 100 inTitle || fail "the title did not start"
screen | grep -qF "Play Game" && fail "the main menu came up before the click in the title"
rightClick
waitFor "Play Game" || fail "the main menu did not come up after the title"
menuStays || fail "a right click during the title left the main menu"

keys i
waitFor "Page 1 of 2" || fail "i did not open the instructions"
rightClick
sleep 0.5
screen | grep -qF "Page 1 of 2" || fail "a right click left the instructions page"
keys Escape
waitFor "Play Game" || fail "Escape did not return to the main menu"
menuStays || fail "a right click on a page, then Escape, left the main menu"

rightClick
waitFor "Thank You For Playing" || fail "a right click in the menu did not leave"
checkEnded 0 "the right click in the menu"
echo "PASS: clicks in the title and on a page are not acted on later"
