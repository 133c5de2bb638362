#!/usr/bin/env bash
# In the window's menus the system pointer stays free: the menus take the mouse back to the
# middle of the screen near its top and bottom rows, as on the PC, and that moves the mouse
# driver's position, never the real pointer, which leaves the window through its top like any
# other window's. On a virtual X server, with the pointer moved by XTEST.
# Usage: window_pointer.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp window_pointer "${1:-}" xwd
requireWindow
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

"$binary" --window </dev/null >"$work/out" 2>&1 &
terminalPid=$!
findWindow
xdotool windowmove --sync "$window" 150 200
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 || fail "the main menu did not come up"
eval "$(xdotool getwindowgeometry --shell "$window")"
top=$Y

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

# The game goes on: Escape quits, and the farewell waits for a key.
keys Escape
sleep 0.5
keys Return
waitUntil 50 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "the game did not end"
wait "$terminalPid"
status=$?
terminalPid=
[ $status -eq 0 ] || fail "the game ended with $status: $(cat "$work/out")"
echo "PASS: the pointer leaves the window through its top in a menu"
