#!/usr/bin/env bash
# End to end in tmux (80 x 25): an option item rewrites its text, Speed and Colors open and
# close, the controls screen rebinds a key and shows its name, q quits with status 0 and the
# terminal is back in cooked mode.
# Usage: options.sh path/to/quorx
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp options "${1:-}"
writeRunScript "TERM=xterm-256color \"$binary\""

# Waits up to 10 s for a fixed text to appear on the screen (or, with "gone", to leave it).
wait_for() {
    if [[ ${2:-shown} == gone ]]; then waitGone "$1"; else waitFor "$1"; fi ||
        fail "timed out waiting for '$1' (${2:-shown})"
}
# Deliberate, not a wait for the program: a lone ESC counts as the Escape key only once no
# further byte follows within about 30 ms, so the next key must not come sooner.
escape() {
    keys Escape
    sleep 0.2
}

startShell
keys "bash $work/run.sh" Enter

wait_for "Play Game"

# Number of Players: 1 -> 2.
wait_for "Number of Players - 1"
keys n
wait_for "  Number of Players - 2"

# Speed opens with its list; after Escape the main menu has the keys again (the speed list
# has no item beginning with C, so only the main menu opens Colors).
keys s
wait_for "Suicidal"
wait_for "Boring"
escape

# Colors: the target list, then the colour list for Background; Escape at the colour list
# closes both windows and the target list is blanked away.
keys c
wait_for "Snake 1"
keys Enter
wait_for "Bright Magenta"
escape
wait_for "Snake 1" gone

# Controls (the item after Colors): rebind player 1's up-left to J.
keys Down Enter
wait_for "Plyr 1"
wait_for "│ Home │ Up   │"
keys Enter j
wait_for "│ J    │ Up   │"
escape

# Back on the main menu: n works there again (2 -> 0).
keys n
wait_for "  Number of Players - 0"

# Opening the screen again (End, Up, Up: Controls) shows the new name.
keys End Up Up Enter
wait_for "Plyr 2"
wait_for "│ J    │ Up   │"
escape

keys q
checkEnded 0 q
echo "PASS: options"
