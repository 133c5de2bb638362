#!/usr/bin/env bash
# The game's window (--window) under Wayland: weston on a virtual X server (its X11 backend,
# which gives it a seat: the X server's keyboard and pointer), its kiosk shell showing the game
# full screen, and SDL's Wayland driver. Keys and the mouse go by XTEST into weston's own X
# window, and the picture is read back from a dump of it: the main menu draws, Down and Up move
# the highlight, the mouse moves it and a click opens the instructions, Escape returns, and
# SIGTERM ends the game.
# Usage: wayland.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
x11SetUp wayland "${1:-}" weston
requireWindow
screen="$(dirname "$0")/../lib/window_screen.py"

westonPid=
protoPid=
stopHelpers() {
    local pid
    for pid in $westonPid $protoPid; do kill "$pid" 2>/dev/null; done
}
trap 'stopHelpers; x11CleanUp' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=quorx-wayland
# 1024 x 640: the game's window, full screen, shows the picture at 1x in its middle.
weston --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman --width=1024 --height=640 \
    --socket="$socket" --idle-time=0 --no-config --debug >"$work/weston.log" 2>&1 &
westonPid=$!
waitUntil 100 test -S "$XDG_RUNTIME_DIR/$socket" ||
    fail "weston did not start: $(tail -5 "$work/weston.log")"
# weston's X window, as its log names it.
window=
westonWindow() {
    window=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -1)
    [ -n "$window" ]
}
waitUntil 100 westonWindow || fail "weston's window did not appear: $(tail -5 "$work/weston.log")"
picture=152,120,720,400

# weston's record of the protocol, from before the game's window comes.
protoPid=
WAYLAND_DISPLAY=$socket weston-debug proto >"$work/proto" 2>&1 &
protoPid=$!
waitUntil 50 test -s "$work/proto" || sleep 0.5

WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland "$binary" --window </dev/null >"$work/out" 2>&1 &
terminalPid=$!

# Succeeds when every ROW,COL=RRGGBB argument holds for the picture in weston's window.
cellsAre() {
    local place cells=() wants=()
    for place in "$@"; do
        cells+=("${place%=*}")
        wants+=("${place#*=}")
    done
    xwd -id "$window" -silent >"$work/screen.xwd" || return 1
    [ "$("$python" "$screen" cells "$work/screen.xwd" "$picture" "${cells[@]}" | tr '\n' ' ')" = "${wants[*]} " ]
}
describeCells() {
    local place cells=()
    for place in "$@"; do cells+=("${place%=*}"); done
    xwd -id "$window" -silent >"$work/screen.xwd" &&
        "$python" "$screen" cells "$work/screen.xwd" "$picture" "${cells[@]}" | tr '\n' ' '
}
# The main menu, its highlight on the item at $1 (a blank at the start of its row) and not on
# the item at $2, row 1 black.
menuShows() { cellsAre "$1=${pc[5]}" "$2=${pc[1]}" 1,40="${pc[0]}"; }
PLAY=11,18 INSTRUCTIONS=12,18
# The pointer over the middle of the picture's cell at row $1, column $2.
pointAt() {
    xdotool mousemove --window "$window" $((152 + ($2 - 1) * 9 + 4)) $((120 + ($1 - 1) * 16 + 8))
}

waitUntil 150 menuShows "$PLAY" "$INSTRUCTIONS" ||
    fail "the main menu did not come up: $(describeCells $PLAY $INSTRUCTIONS 1,40) $(cat "$work/out")"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.quorx.Quorx")' "$work/proto" ||
    fail "the window's app_id is not the desktop entry's id: $(grep -o 'set_app_id([^)]*)' "$work/proto")"
cellsAre 2,14="${pc[13]}" 2,24="${pc[14]}" 10,20="${pc[1]}" ||
    fail "the title or the panel is not in its colours: $(describeCells 2,14 2,24 10,20)"
keys Down
waitUntil 50 menuShows "$INSTRUCTIONS" "$PLAY" || fail "Down did not move the highlight"
keys Up
waitUntil 50 menuShows "$PLAY" "$INSTRUCTIONS" || fail "Up did not move the highlight back"
# The first report only fixes where the pointer is; each row crossed after it is one item.
pointAt 16 30
sleep 0.5
keys Home
waitUntil 50 menuShows "$PLAY" "$INSTRUCTIONS" || fail "Home did not bring the highlight to Play Game"
pointAt 17 30
waitUntil 50 menuShows "$INSTRUCTIONS" "$PLAY" || fail "the mouse one row down did not move the highlight"
click
waitUntil 50 cellsAre 1,40="${pc[4]}" || fail "a click did not open the instructions: $(describeCells 1,40)"
keys Escape
waitUntil 50 menuShows "$INSTRUCTIONS" "$PLAY" || fail "Escape did not return from the instructions"

# A match with player 1 (the game's start has one): the window locks the pointer while it
# steers, and lets it go when the match is left, as weston's record of the protocol shows.
keys p
waitUntil 50 cellsAre 25,15="${pc[9]}" || fail "the match did not start: $(describeCells 25,15)"
pointAt 12 40
waitUntil 50 grep -q 'zwp_locked_pointer_v1@[0-9]*\.locked()' "$work/proto" ||
    fail "the pointer was not locked in a match with player 1"
keys Escape
waitUntil 50 menuShows "$PLAY" "$INSTRUCTIONS" || fail "Escape did not leave the match"
waitUntil 50 grep -q 'zwp_locked_pointer_v1@[0-9]*\.destroy()' "$work/proto" ||
    fail "the pointer stayed locked in the menu"

kill -TERM "$terminalPid"
waitUntil 50 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "SIGTERM did not end the game"
wait "$terminalPid"
status=$?
terminalPid=
[ $status -eq 143 ] || fail "SIGTERM ended the game with $status, not 143: $(cat "$work/out")"

# The compositor goes while the game runs: status 1 and one line, not a quiet close. The window
# goes without libdecor here: where its GTK plugin draws the frame (Debian 13 has it, 12 only the
# cairo one), GTK's own connection to the display finds the loss first and ends the process
# itself (status 1, "Error reading events from display"), before the game can look.
WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=0 "$binary" --window \
    </dev/null >"$work/out" 2>&1 &
terminalPid=$!
waitUntil 150 menuShows "$PLAY" "$INSTRUCTIONS" || fail "the second game's menu did not come up"
kill "$protoPid" "$westonPid"
protoPid=''
westonPid=''
waitUntil 50 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "the game outlived its compositor"
wait "$terminalPid"
status=$?
terminalPid=
[ $status -eq 1 ] || fail "a lost compositor ended the game with $status, not 1: $(cat "$work/out")"
grep -qx "quorx: the connection to the display was lost" "$work/out" ||
    fail "a lost compositor was not told: $(cat "$work/out")"
echo "PASS: wayland: the menu under weston, Down and Up, the mouse and a click, Escape, the app_id, the pointer locked while player 1 steers, SIGTERM 143, a lost compositor 1"
