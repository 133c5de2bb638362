#!/usr/bin/env bash
# The game in GNU screen, itself in the tmux of the other scripts, with COLORTERM=truecolor
# inherited (as from foot, kitty or a VTE terminal): Escape leaves Speed within a second (the game
# tracks no mouse inside screen, which would hold a lone Escape back for ever); the highlight and
# the four snakes in colours of their own (16 colours: screen 4 reads 24-bit colours as other
# attributes); q leaves the farewell in screen's window and its terminal cooked, and after screen
# the terminal is cooked too.
# Usage: screen.sh <path to quorx>
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp screen "${1:-}"
needPython
if [ -z "$(type -P screen)" ]; then  # `screen` alone is the script's own reader
    [ "${CI:-}" = true ] && { echo "FAIL: GNU screen is not installed (CI must install it)"; exit 1; }
    echo "SKIP: GNU screen is not installed"
    exit 77
fi
# screen's sockets and settings in the scratch folder: no system or user screenrc, no start-up
# message to dismiss.
export SCREENDIR="$work/screens" SYSSCREENRC=/dev/null COLORTERM=truecolor
mkdir -m 700 "$SCREENDIR"
echo "startup_message off" >"$work/screenrc"
writeRunScript

startShell
keys "screen -c $work/screenrc bash --norc --noprofile" Enter
screenRunning() { [ -n "$(ls -A "$SCREENDIR")" ]; }
waitUntil 50 screenRunning || fail "screen did not start"
sleep 0.5  # its shell's prompt
keys "bash $work/run.sh" Enter

waitFor "Play Game" || fail "the main menu did not come up in screen"
waitHighlight "Play Game" || fail "no highlight in screen with COLORTERM=truecolor: $(itemColours "Play Game")"
[ "$(itemColours "Play Game")" != "$(itemColours "Instructions")" ] ||
    fail "Instructions looks highlighted too"
screen -e | grep -qE $'\e\\[[0-9;]*(38|48);2;' && fail "24-bit colours reached screen's window"

# Escape alone, from a submenu: back within a second.
keys s
waitHighlight "Normal" || fail "s did not open Speed"
start=$(date +%s%N)
keys Escape
waitGone "Suicidal" 30 || fail "Escape did not leave Speed within 3 s"
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -lt 1000 ] || fail "Escape took $took ms to leave Speed"
waitHighlight "Speed" || fail "Escape did not return to the main menu"

# A match with no players: the four snakes' blocks on the scoreboard in four colours.
keys n n
waitFor "Number of Players - 0" 50 || fail "n n did not set no players"
keys p
snakeColours() { screen -e -N | "$python" "$xscreen" fills 25,15 25,30 25,45 25,60; }
fourColours() {
    local colours
    colours=$(snakeColours)
    [ "$(sort -u <<<"$colours" | grep -cvE '^(-|a0|glyph)$')" -eq 4 ]
}
waitUntil 50 fourColours || fail "the snakes are not in four colours: $(snakeColours | tr '\n' ' ')"
keys Escape
waitFor "Play Game" 50 || fail "Escape did not leave the match"

keys q
waitFor "Thank You For Playing" || fail "no farewell after q"
checkEnded 0 q
rm "$work/stty"
keys "exit" Enter
waitUntil 50 eval '! screenRunning' || fail "screen did not end"
keys "stty -a >$work/stty" Enter
waitUntil 50 test -s "$work/stty" || fail "no shell after screen"
grep -qE '(^|[ ;])icanon([ ;]|$)' "$work/stty" && grep -qE '(^|[ ;])echo([ ;]|$)' "$work/stty" ||
    fail "the terminal was not cooked after screen"
echo "PASS: screen: colours with COLORTERM=truecolor, Escape from Speed in $took ms, four snake colours, farewell, cooked"
