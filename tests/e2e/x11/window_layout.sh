#!/usr/bin/env bash
# The game's window on a Russian keyboard layout: the key in Q's place types й, a letter the PC
# has no key for, so the game takes the US letter of that key, q, and the main menu's Quit
# leaves through the farewell (status 0). On a virtual X server whose layout setxkbmap changes
# while the game runs (the server forgets a layout set while it has no client).
# Usage: window_layout.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp window_layout "${1:-}" setxkbmap
requireWindow
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

"$binary" --window </dev/null >"$work/out" 2>&1 &
terminalPid=$!
findWindow
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 || fail "the main menu did not come up"
q=$(keycodeOf q)
setxkbmap -layout ru || fail "setxkbmap could not switch to the Russian layout"
[ "$(keycodeOf Cyrillic_shorti)" = "$q" ] || fail "the key in Q's place does not type й"

focusWindow
xdotool key "$q"
waitCells 50 4,15="${pc[13]}" 4,25="${pc[14]}" ||
    fail "й in Q's place did not quit from the main menu: $(describeCells 4,15 4,25)"
keys space
waitUntil 50 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "the game did not end"
wait "$terminalPid"
status=$?
terminalPid=
[ $status -eq 0 ] || fail "the game ended with $status: $(cat "$work/out")"
echo "PASS: window on a Russian layout: й in Q's place is q, the main menu's Quit"
