#!/usr/bin/env bash
# The page viewers in tmux at 80 x 25: i opens the instructions, PgDn and PgUp page between
# their two pages, Escape returns to the main menu; About the Program (reached with End and Up)
# pages to 6 of 6 and Escape returns again; q ends with status 0 and the terminal cooked.
# Usage: pages.sh <path to quorx>
set -u
binary=$(realpath "${1:?usage: pages.sh <path to quorx>}")
if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed"
    exit 0
fi
socket="quorx-pages-$$"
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

cat >"$work/run.sh" <<SCRIPT
"$binary"
echo "status=\$?" >"$work/status"
stty -a >"$work/stty"
SCRIPT

screen() { tmux -L "$socket" capture-pane -p; }
keys() { tmux -L "$socket" send-keys "$@"; }
# Waits up to 10 s for a text on the screen.
waitFor() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
# Waits up to 10 s for a text to leave the screen.
waitGone() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    return 1
}
# Waits for the main menu with no page footer left on the screen.
waitForMenu() {
    waitFor "Play Game" && waitFor "Quit" && waitGone "Change Pages"
}

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash --norc --noprofile" ||
    fail "tmux would not start"
keys "bash $work/run.sh" Enter

waitForMenu || fail "the main menu did not come up"
sleep 0.3

keys i
waitFor "Page 1 of 2" || fail "i did not open the instructions at page 1"
waitFor "Use the arrow keys to move" || fail "instructions page 1 lacks its rules"
keys PageDown
waitFor "Page 2 of 2" || fail "PgDn did not show instructions page 2"
waitFor "Menu Keys" || fail "instructions page 2 lacks its menu keys"
keys PageDown
sleep 0.3
screen | grep -qF "Page 2 of 2" || fail "PgDn on the last page left it"
keys PageUp
waitFor "Page 1 of 2" || fail "PgUp did not go back to page 1"
keys Escape
waitForMenu || fail "Escape did not return to the main menu from the instructions"

keys End
sleep 0.3
keys Up
sleep 0.3
keys Enter
waitFor "Page 1 of 6" || fail "About the Program did not open the information pages at page 1"
for page in 2 3 4 5 6; do
    keys PageDown
    waitFor "Page $page of 6" || fail "PgDn did not reach information page $page"
done
keys Escape
waitForMenu || fail "Escape did not return to the main menu from the information pages"

keys q
waitFor "Thank You For Playing" || fail "no farewell after q"
for _ in $(seq 100); do
    [ -s "$work/stty" ] && break
    sleep 0.1
done
[ -s "$work/status" ] || fail "the game did not end after q"
grep -qx "status=0" "$work/status" || fail "exit $(cat "$work/status"), expected status=0"
grep -qw -- "icanon" "$work/stty" || fail "the terminal was left without icanon"
grep -qw -- "echo" "$work/stty" || fail "the terminal was left without echo"
echo "PASS"
