#!/usr/bin/env bash
# The page viewers in tmux at 80 x 25: i opens the instructions, PgDn and PgUp page between
# their two pages, Escape returns to the main menu; About the Program (reached with End and Up)
# pages to 6 of 6, the terminal's own page 6, and Escape returns again; q ends with status 0 and
# the terminal cooked.
# Usage: pages.sh <path to quorx>
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp pages "${1:-}"
writeRunScript

# Waits for the main menu with no page footer left on the screen.
waitForMenu() {
    waitFor "Play Game" && waitFor "Quit" && waitGone "Change Pages" && waitHighlight "${1:-Play Game}"
}

startShell
keys "bash $work/run.sh" Enter

waitForMenu || fail "the main menu did not come up"

keys i
waitFor "Page 1 of 2" || fail "i did not open the instructions at page 1"
waitFor "Use the arrow keys to move" || fail "instructions page 1 lacks its rules"
keys PageDown
waitFor "Page 2 of 2" || fail "PgDn did not show instructions page 2"
waitFor "Menu Keys" || fail "instructions page 2 lacks its menu keys"
keys PageDown
# Deliberate: nothing should change, so there is nothing to wait for; the pause gives a wrong
# page the time to show.
sleep 0.3
screen | grep -qF "Page 2 of 2" || fail "PgDn on the last page left it"
keys PageUp
waitFor "Page 1 of 2" || fail "PgUp did not go back to page 1"
keys Escape
waitForMenu Instructions || fail "Escape did not return to the main menu from the instructions"

keys End
waitHighlight "Quit" || fail "End did not move the highlight to Quit"
keys Up
waitHighlight "About the Program" || fail "Up did not move the highlight to About the Program"
keys Enter
waitFor "Page 1 of 6" || fail "About the Program did not open the information pages at page 1"
for page in 2 3 4 5 6; do
    keys PageDown
    waitFor "Page $page of 6" || fail "PgDn did not reach information page $page"
done
screen | grep -qF "Playing in a Terminal" || fail "information page 6 is not the terminal's"
keys Escape
waitForMenu "About the Program" || fail "Escape did not return to the main menu from the information pages"

keys q
waitFor "Thank You For Playing" || fail "no farewell after q"
checkEnded 0 q
echo "PASS"
