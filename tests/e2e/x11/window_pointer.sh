#!/usr/bin/env bash
# In the window's menus the system pointer stays free: the menus take the mouse back to the
# middle of the screen near its top and bottom rows, as on the PC, and that moves the mouse
# driver's position, never the real pointer, which leaves the window through its top like any
# other window's. In a match of the computer's snakes alone it stays free too; in a match where
# player 1 steers, the window holds it. On a virtual X server, with the pointer moved by XTEST.
# Usage: window_pointer.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp window_pointer "${1:-}" xprop
requireWindow
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

"$binary" --window </dev/null >"$work/out" 2>&1 &
terminalPid=$!
findWindow
# Its X11 class is the desktop entry's id, so a shell shows the entry's icon for it.
xprop -id "$window" WM_CLASS | grep -qF '"org.quorx.Quorx"' ||
    fail "the window's class is not the desktop entry's id: $(xprop -id "$window" WM_CLASS)"
xdotool windowmove --sync "$window" 150 200
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 || fail "the main menu did not come up"
eval "$(xdotool getwindowgeometry --shell "$window")"
top=$Y left=$X

# From row 3, a pixel row at a time up and out: past rows 1 and 2, where the menu re-centres.
xdotool mousemove $((X + WIDTH / 2)) $((top + 40))
sleep 0.3
for _ in $(seq 80); do
    xdotool mousemove_relative -- 0 -2
    sleep 0.01
done
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
[ "$Y" -lt "$top" ] || fail "the pointer is held in the window at y $Y (its top is at $top)"

# From the middle of the window, slowly up (too slowly to turn a snake): 300 pixels, out
# through the top of a 400-pixel window unless the window holds the pointer. Succeeds when the
# pointer is still in the window.
pointerStaysIn() {
    xdotool mousemove $((left + WIDTH / 2)) $((top + HEIGHT / 2))
    sleep 0.2
    for _ in $(seq 150); do
        xdotool mousemove_relative -- 0 -2
        sleep 0.005
    done
    sleep 0.2
    local X Y
    eval "$(xdotool getmouselocation --shell)"
    [ "$Y" -ge "$top" ]
}
# Number of Players: 1 -> 2 -> 0; a match of the computer's snakes, its scoreboard in row 25.
# (Home first: the motion above moved the highlight.)
keys Home Down Down Return Return
waitForMenu "$PLAYERS" "$PLAY" 50 || fail "Number of Players did not keep its highlight"
keys p
waitCells 50 25,15="${pc[9]}" || fail "the match with no player did not start"
pointerStaysIn && fail "the pointer was held in a match with no player"
keys Escape
waitForMenu "$PLAY" "$INSTRUCTIONS" 50 || fail "Escape did not leave the match with no player"
# 0 -> 1: snake 1 is the player's. It may run into something first: a few matches at most.
keys Home Down Down Return
waitForMenu "$PLAYERS" "$PLAY" 50 || fail "Number of Players did not keep its highlight"
held=0
for _ in 1 2 3; do
    keys p
    waitCells 50 25,15="${pc[9]}" || fail "the match with one player did not start"
    pointerStaysIn && held=1
    keys Escape
    waitForMenu "$PLAY" "$INSTRUCTIONS" 50 || fail "Escape did not leave the match with one player"
    [ $held = 1 ] && break
done
[ $held = 1 ] || fail "the pointer left the window in every one of three matches with one player"

# The game goes on: Escape quits, and the farewell waits for a key.
keys Escape
sleep 0.5
keys Return
waitUntil 50 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "the game did not end"
wait "$terminalPid"
status=$?
terminalPid=
[ $status -eq 0 ] || fail "the game ended with $status: $(cat "$work/out")"
echo "PASS: the pointer leaves the window in a menu and a match with no player, not while player 1 steers"
