#!/usr/bin/env bash
# A match in tmux at 80 x 25: no human players (n, n), Play Game (p); the field and the
# scoreboard appear, a "Round Over." window comes, a key closes it and play goes on, Escape
# returns to the main menu, q ends with status 0 and the terminal is back in cooked mode.
# Usage: game.sh <path to quorx>
set -u
binary=$(realpath "${1:?usage: game.sh <path to quorx>}")
if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed"
    exit 0
fi
socket="quorx-game-$$"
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
# Waits up to $2 tenths of a second (default 100) for a text on the screen.
waitFor() {
    for _ in $(seq "${2:-100}"); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
waitGone() {
    for _ in $(seq "${2:-100}"); do
        screen | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    return 1
}
wall=$(printf '█%.0s' $(seq 80))

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash --norc --noprofile" ||
    fail "tmux would not start"
tmux -L "$socket" send-keys "bash $work/run.sh" Enter

waitFor "Play Game" || fail "the main menu did not come up"
sleep 0.3
tmux -L "$socket" send-keys n
waitFor "Number of Players - 2" 50 || fail "n did not step the number of players to 2"
tmux -L "$socket" send-keys n
waitFor "Number of Players - 0" 50 || fail "n did not step the number of players to 0"

tmux -L "$socket" send-keys p
waitFor "$wall" 50 || fail "no wall along the top of the field"
sleep 0.2
[ "$(screen | sed -n 1p)" = "$wall" ] || fail "row 1 is not a wall"
[ "$(screen | sed -n 24p)" = "$wall" ] || fail "row 24 is not a wall"
screen | sed -n 25p | grep -qE '^ {14}██ +[0-9]+ +██ +[0-9]+ +██ +[0-9]+ +██ +[0-9]+' ||
    fail "no scoreboard on row 25"
screen | sed -n 12p | grep -qE '^██.*██$' || fail "the field's sides are missing"

# With no human players the snakes play by themselves until a round is over.
waitFor "Round Over." 600 || fail "no Round Over. window within a minute"
tmux -L "$socket" send-keys Space
waitGone "Round Over." 50 || fail "a key did not close the Round Over. window"
waitFor "$wall" 50 || fail "the next round did not start"

# Escape leaves at once; should it land on a Round Over. window, it just closes that one.
back=no
for _ in 1 2 3 4 5; do
    tmux -L "$socket" send-keys Escape
    if waitFor "Play Game" 30; then
        back=yes
        break
    fi
done
[ "$back" = yes ] || fail "Escape did not return to the main menu"

sleep 0.3
tmux -L "$socket" send-keys q
for _ in $(seq 100); do
    [ -s "$work/stty" ] && break
    sleep 0.1
done
[ -s "$work/status" ] || fail "the game did not end after q"
grep -qx "status=0" "$work/status" || fail "exit $(cat "$work/status"), expected status=0"
grep -qw -- "icanon" "$work/stty" || fail "the terminal was left without icanon"
grep -qw -- "echo" "$work/stty" || fail "the terminal was left without echo"
echo "PASS: 0 players, field and scoreboard, Round Over., a key goes on, Escape, q, status 0"
