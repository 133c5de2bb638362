#!/usr/bin/env bash
# The game in a window of its own (--window, SDL2) on a virtual X server with SDL's software
# renderer, read back by its pixels: the main menu (the title's colours, the blue panel, the
# highlighted item), Down and Up, the mouse and a click, the picture reduced to fit a window of
# 500 x 300, right Shift held alone bound as "RSft" in the controls screen and steering snake 1
# in a match, Quit leaving the farewell in the window until a key (status 0), closing the window
# (status 0), Ctrl+C (status 130) and the window destroyed by another program (status 1, one
# line).
# Usage: window.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp window "${1:-}" xwd
requireWindow
screen="$(dirname "$0")/../lib/window_screen.py"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

# Starts game N ($1) in its window, with what it writes in $work/out.N.
startGame() {
    "$binary" --window </dev/null >"$work/out.$1" 2>&1 &
    terminalPid=$!
    findWindow
    [ "$cellWidth,$cellHeight" = 9,16 ] || fail "the window is not 720 x 400 on a 1024 x 768 screen"
}
# Game N ($1) ended with status $2; $3 says what ended it.
checkExit() { checkProgramExit "game $1" "$2" "$3" "$work/out.$1"; }
glyphs() { snap && "$python" "$screen" shapes "$work/screen.xwd" "$@"; }

# --- game 1 ---
startGame 1
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 ||
    fail "the main menu did not come up: $(describeCells $PLAY $INSTRUCTIONS $TOP)"
# The title's five letters in their colours, the panel's blue.
cellsAre 2,14="${pc[13]}" 2,24="${pc[14]}" 2,36="${pc[12]}" 2,46="${pc[9]}" 2,57="${pc[10]}" \
    10,20="${pc[1]}" ||
    fail "the title or the panel is not in its colours: $(describeCells 2,14 2,24 2,36 2,46 2,57 10,20)"
keys Down
waitForMenu "$INSTRUCTIONS" "$PLAY" || fail "Down did not move the highlight"
keys Up
waitForMenu "$PLAY" "$INSTRUCTIONS" || fail "Up did not move the highlight back"
# The pointer may have been over the window already, so its first move may move the highlight:
# Home puts that right. Then each row the pointer crosses is one item.
pointAt 16 30
sleep 0.5
keys Home
waitForMenu "$PLAY" "$INSTRUCTIONS" || fail "Home did not bring the highlight to Play Game"
pointAt 17 30
waitForMenu "$INSTRUCTIONS" "$PLAY" || fail "the mouse one row down did not move the highlight"
click
waitCells 50 "$TOP=${pc[4]}" || fail "a click did not open the instructions"

# A window smaller than the picture (a tiling window manager, a small screen): the picture is
# reduced to fit, whole and centred. The instructions' first page has a red frame round all of
# it, so the picture is what is not black: in 500 x 300, 500 x 277 at (0, 11), red in all four
# corners and the light green of the words DON'T PANIC in their place. The window asks for at
# least half the picture each way.
[ "$("$python" "$screen" minsize "$window")" = "360 200" ] ||
    fail "the window does not ask for a least size of 360 x 200: $("$python" "$screen" minsize "$window")"
xdotool windowsize "$window" 500 300
reduced() {
    snap && [ "$("$python" "$screen" extent "$work/screen.xwd")" = "0 11 500 277" ] &&
        [ "$("$python" "$screen" cells "$work/screen.xwd" 0,11,500,277 1,1 1,80 25,1 25,80 4,11 |
            tr '\n' ' ')" = "${pc[4]} ${pc[4]} ${pc[4]} ${pc[4]} ${pc[10]} " ]
}
waitUntil 30 reduced || fail "the picture in 500 x 300 is not whole at (0, 11): \
$("$python" "$screen" extent "$work/screen.xwd"), corners and a word: \
$("$python" "$screen" cells "$work/screen.xwd" 0,11,500,277 1,1 1,80 25,1 25,80 4,11 | tr '\n' ' ')"
xdotool windowsize "$window" 720 400
waitCells 50 "$TOP=${pc[4]}" 1,1="${pc[4]}" 25,80="${pc[4]}" ||
    fail "the picture did not come back at 720 x 400: $(describeCells "$TOP" 1,1 25,80)"
keys Escape
waitForMenu "$INSTRUCTIONS" "$PLAY" || fail "Escape did not return from the instructions"

# Controls (End, Up, Up); cell 2 (player 1's up) waits for its key, right Shift held alone binds
# it: the cell then reads "RSft", glyph for glyph the R of " Rght " (cell 5), the S of "Speed"
# and the f and t of " Left " (cell 4).
keys End Up Up Return
waitCells 50 8,55="${pc[5]}" || fail "the controls screen did not open"
keys Right Return
rsftShown() { [ "$(glyphs 8,63 8,64 8,65 8,66)" = "$(glyphs 10,70 18,20 10,58 10,59)" ]; }
holdKey Shift_R
waitUntil 30 rsftShown
bound=$?
releaseKey Shift_R
[ $bound -eq 0 ] || fail "holding right Shift alone did not bind \"RSft\""
keys Escape
waitCells 50 8,55="${pc[0]}" || fail "Escape did not leave the controls screen"

# A match with one player: snake 1 (bright blue, from row 12, column 10). Once it runs sideways
# (turned there with an arrow if it started up or down), right Shift held alone turns it up,
# then the mouse steers it.
follow() { "$python" "$screen" follow "$work/screen.xwd" "${pc[9]}" 12,10 "$work/trail"; }
runs=()
died=0
readRuns() {
    snap && read -r -a runs <<<"$(follow)" || return 1
    [ "${runs[0]}" != gone ] || { died=1; return 0; }  # ends the wait; steer() then gives up
}
runLong() { # $1 heading, $2 cells
    readRuns
    [ $died = 1 ] && return 0
    local last=${runs[-1]}
    [ "${last%,*}" = "$1" ] && [ "${last##*,}" -ge "$2" ]
}
# One match: 0 when every turn came, 2 when snake 1 ran into a trail first (the computer's
# snakes are everywhere), else it fails.
steer() {
    died=0
    rm -f "$work/trail"
    keys p
    waitCells 50 25,15="${pc[9]}" || fail "the match did not start"
    waitUntil 30 eval 'readRuns; [ $died = 1 ] || [ "${runs[0]:-0}" -ge 1 ]' ||
        fail "snake 1 did not move: ${runs[*]}"
    [ $died = 1 ] && return 2
    local heading=${runs[-1]%,*}
    if [ "$heading" = -1,0 ] || [ "$heading" = 1,0 ]; then
        keys Left
        waitUntil 30 runLong 0,-1 1 || fail "Left did not turn snake 1: ${runs[*]:1}"
        [ $died = 1 ] && return 2
    fi
    holdKey Shift_R
    waitUntil 30 runLong -1,0 1
    local steered=$?
    releaseKey Shift_R
    [ $died = 1 ] && return 2
    [ $steered -eq 0 ] || fail "right Shift held alone did not turn snake 1 up: ${runs[*]:1}"
    # The mouse: 24 quick moves of four cells right turn it right and take the game's mouse past
    # its right edge twice, each time re-centred by the game, the pointer held in the window; a
    # move up still turns it up after that. (A pointer not held would have left the window long
    # before.)
    local moves=()
    for _ in $(seq 24); do moves+=(mousemove_relative 36 0 sleep 0.01); done
    xdotool "${moves[@]}"
    waitUntil 30 runLong 0,1 2 || fail "the mouse did not steer snake 1 right: ${runs[*]:1}"
    [ $died = 1 ] && return 2
    xdotool mousemove_relative -- 0 -32
    waitUntil 30 runLong -1,0 1 || fail "the mouse did not turn snake 1 up after: ${runs[*]:1}"
    [ $died = 1 ] && return 2
    return 0
}
# At the slowest speed (Speed, then B for "Boring"), so that a busy machine's slow snapshots
# still see each turn before snake 1 reaches a wall; and where it starts beside a computer's
# snake it may still lose a match before every turn is seen: up to eight matches.
keys s b
waitForMenu 18,18 "$PLAY" 50 || fail "Boring did not close the speed list: $(describeCells 18,18 $PLAY)"
for attempt in 1 2 3 4 5 6 7 8; do
    steer && break
    [ $attempt = 8 ] && fail "snake 1 ran into a trail in every one of eight matches"
    keys Escape
    waitForMenu "$PLAY" "$INSTRUCTIONS" 50 || fail "Escape did not leave the match"
done
keys Escape
waitForMenu "$PLAY" "$INSTRUCTIONS" 50 || fail "Escape did not leave the match"

# Quit: the farewell (its title, from row 4, column 14) stays in the window until a key.
keys q
waitCells 50 4,15="${pc[13]}" 4,25="${pc[14]}" || fail "no farewell after q: $(describeCells 4,15 4,25)"
sleep 1
kill -0 "$terminalPid" 2>/dev/null || fail "the window did not stay with the farewell"
cellsAre 4,15="${pc[13]}" || fail "the farewell did not stay in the window"
keys space
checkExit 1 0 "a key on the farewell"

# --- game 2: closing the window ---
startGame 2
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 || fail "the main menu did not come up in game 2"
"$python" "$screen" close "$window" || fail "could not ask the window to close"
checkExit 2 0 "closing the window"

# --- game 3: Ctrl+C ---
startGame 3
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 || fail "the main menu did not come up in game 3"
keys ctrl+c
checkExit 3 130 Ctrl+C

# --- game 4: the window destroyed by another program (no window manager to ask it to close) --
startGame 4
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 || fail "the main menu did not come up in game 4"
"$python" "$screen" destroy "$window" || fail "could not destroy the window"
checkExit 4 1 "destroying the window"
[ "$(cat "$work/out.4")" = "quorx: the window was destroyed from outside" ] ||
    fail "destroying the window did not give the one line: $(cat "$work/out.4")"

echo "PASS: window: menu, title and panel colours, arrows, mouse and click, the picture whole and centred in 500 x 300, RSft bound and steering, mouse steering past re-centrings (runs ${runs[*]:1}), farewell until a key, close 0, Ctrl+C 130, destroyed from outside 1 with one line"
