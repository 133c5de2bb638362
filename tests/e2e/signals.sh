#!/usr/bin/env bash
# The game under job control and signals in tmux: Ctrl+Z stops it and gives the shell a clean
# screen, fg brings the menu back whole; a storm of resizes leaves the page centred; SIGTERM
# ends it with status 143 and the terminal in cooked mode.
# Usage: signals.sh <path to quorx>
set -u
export LC_ALL=C.UTF-8  # ${#text} counts characters, not bytes
binary=$(realpath "${1:?usage: signals.sh <path to quorx>}")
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
screen() { tmux -L "$socket" capture-pane -p; }
keys() { tmux -L "$socket" send-keys "$@"; }
# Waits up to 10 s for a text on the screen (or, with -v, for it to go).
waitFor() {
    local want=0
    [ "$1" = -v ] && { want=1; shift; }
    for _ in $(seq 100); do
        screen | grep -qF -- "$1"
        [ $? -eq $want ] && return 0
        sleep 0.1
    done
    return 1
}

# Runs the game (recording its process id) and, after it, records its status and the terminal's
# modes. As one script, a stop of the game stops the whole of it.
cat >"$work/run.sh" <<SCRIPT
bash -c 'echo \$\$ >"$work/pid"; exec "\$0"' "$binary"
echo "status=\$?" >"$work/status"
stty -a >"$work/stty"
SCRIPT

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash --norc --noprofile -i" ||
    fail "tmux would not start"
keys "PS1='$ '; clear; bash $work/run.sh" Enter
waitFor "Play Game" || fail "the main menu did not come up"

# Ctrl+Z: stopped, the shell's screen back; fg: the whole menu again.
keys C-z
waitFor "Stopped" || fail "Ctrl+Z did not stop the game"
waitFor -v "Play Game" || fail "the menu stayed on the screen while stopped"
keys "fg" Enter
waitFor "Play Game" || fail "fg did not bring the menu back"
waitFor "Quit" || fail "the menu came back incomplete"

# Resizes, some smaller than the page, then 100 x 30: the page centred, 10 columns in and
# 2 rows down: "Play Game" from column 30 (20 + 10) of row 13 (11 + 2), "Quit" on row 24.
for size in 60x20 120x40 79x25 80x24 200x50 20x10 81x26; do
    tmux -L "$socket" resize-window -x "${size%x*}" -y "${size#*x}"
done
tmux -L "$socket" resize-window -x 100 -y 30
# The column where a text starts on a row of the screen, 0 if it is not there.
columnOf() {
    local line prefix
    line=$(screen | sed -n "$1p")
    [[ $line == *"$2"* ]] || { echo 0; return; }
    prefix=${line%%"$2"*}
    echo $((${#prefix} + 1))
}
for _ in $(seq 50); do
    [ "$(columnOf 13 "Play Game")" = 30 ] && break
    sleep 0.1
done
[ "$(columnOf 13 "Play Game")" = 30 ] || fail "the page is not whole and centred after the resizes"
[ "$(columnOf 24 "Quit")" = 30 ] || fail "the last item is not where it belongs"
[ "$(columnOf 11 "┌")" = 23 ] && [ "$(columnOf 26 "└")" = 23 ] ||
    fail "the panel's frame is not where it belongs"
tmux -L "$socket" resize-window -x 80 -y 25

# SIGTERM: ends with 128 + 15 and gives the terminal back.
[ -s "$work/status" ] && fail "the game ended early: $(cat "$work/status")"
kill -TERM "$(cat "$work/pid")" || fail "no game process"
for _ in $(seq 100); do
    [ -s "$work/stty" ] && break
    sleep 0.1
done
[ -s "$work/status" ] || fail "SIGTERM did not end the game"
grep -qx "status=143" "$work/status" || fail "$(cat "$work/status") after SIGTERM, expected 143"
grep -qw icanon "$work/stty" && grep -qw echo "$work/stty" ||
    fail "the terminal was left without icanon and echo after SIGTERM"
echo "PASS: stop and resume, resize storm, SIGTERM"
