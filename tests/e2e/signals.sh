#!/usr/bin/env bash
# The game under job control and signals in tmux: Ctrl+Z stops it and gives the shell a clean
# screen, fg brings the menu back whole; a storm of resizes leaves the page centred; SIGTERM
# ends it with status 143 and the terminal in cooked mode; SIGUSR1 and SIGALRM, whose default
# ends a process, end it as that default would (the shell reports 128 + the signal), the
# terminal given back first.
# Usage: signals.sh <path to quorx>
set -u
export LC_ALL=C.UTF-8  # ${#text} counts characters, not bytes
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp signals "${1:-}"

# The game records its process id first. As one script, a stop of the game stops the whole of it.
writeRunScript "bash -c 'echo \$\$ >\"$work/pid\"; exec \"\$0\"' \"$binary\""

startShell -i
keys "PS1='$ '; clear; bash $work/run.sh" Enter
waitFor "Play Game" || fail "the main menu did not come up"

# Ctrl+Z: stopped, the shell's screen back; fg: the whole menu again.
keys C-z
# The stop is read off the process, not off the shell's "Stopped": the wrapper script stops at
# once, and the shell may print that line while the game is still leaving the alternate screen,
# which takes the line with it.
stopped() { [ "$(awk '{ print $3 }' "/proc/$(cat "$work/pid")/stat" 2>/dev/null)" = T ]; }
for _ in $(seq 100); do stopped && break; sleep 0.1; done
stopped || fail "Ctrl+Z did not stop the game"
waitFor -v "Play Game" || fail "the menu stayed on the screen while stopped"
keys "fg" Enter
waitFor "Play Game" || fail "fg did not bring the menu back"
waitFor "Quit" || fail "the menu came back incomplete"

# Resizes, some smaller than the page, then 100 x 30: the page centred, 10 columns in and
# 2 rows down: "Play Game" from column 30 (20 + 10) of row 13 (11 + 2), "Quit" on row 24.
for size in 60x20 120x40 79x25 80x24 200x50 20x10 81x26; do
    tmux -S "$socket" resize-window -x "${size%x*}" -y "${size#*x}"
done
tmux -S "$socket" resize-window -x 100 -y 30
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
tmux -S "$socket" resize-window -x 80 -y 25

# SIGTERM: ends with 128 + 15 and gives the terminal back.
[ -s "$work/status" ] && fail "the game ended early: $(cat "$work/status")"
kill -TERM "$(cat "$work/pid")" || fail "no game process"
checkEnded 143 SIGTERM

for sig in USR1 ALRM; do
    rm -f "$work/status" "$work/stty" "$work/pid"
    keys "clear; bash $work/run.sh" Enter
    waitFor "Play Game" || fail "the main menu did not come up again for SIG$sig"
    kill -"$sig" "$(cat "$work/pid")" || fail "no game process for SIG$sig"
    checkEnded $((128 + $(kill -l "$sig"))) "SIG$sig"
    waitFor -v "Play Game" || fail "the game's screen stayed after SIG$sig"
done
echo "PASS: stop and resume, resize storm, SIGTERM, SIGUSR1, SIGALRM"
