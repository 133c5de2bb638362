#!/usr/bin/env bash
# The game in kitty on a virtual X server, read back through kitty's remote control (text and
# colours). Game 1: the main menu in the exact VGA colours, the arrows, the mouse and a click, a
# resize below 80 x 25 shows the message and back gives the page, q leaves the farewell on the
# normal screen, the terminal cooked and the keyboard protocol's flags 0. Game 2: a cell of the
# controls screen waiting for its key blinks; left Shift, right Shift, Ctrl and Alt held alone
# bind there and steer snake 1 in a match (the right-hand Ctrl and Alt, bound with the left-hand ones); Ctrl+C ends the game
# with status 130, the terminal cooked and the flags 0.
# Usage: kitty.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
x11SetUp kitty "${1:-}" kitty
QUERY_FLAGS=yes writeRunScript "\"$binary\"" "\"$binary\""
socket="$work/kitty.sock"

# Mesa's software OpenGL: the virtual X server has no graphics card.
LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o allow_remote_control=yes --listen-on "unix:$socket" \
    -o 'font_family=DejaVu Sans Mono' -o font_size=10 -o window_padding_width=0 \
    -o remember_window_size=no -o initial_window_width=80c -o initial_window_height=25c \
    bash "$work/run.sh" >"$work/kitty.log" 2>&1 &
terminalPid=$!
findWindow

screen() { "$python" "$xscreen" kitty "$socket" text; }
# The screen with the game's blocks (blanks in a colour) as full blocks.
blocks() { "$python" "$xscreen" kitty "$socket" blocks; }
scoreboardShown() { blocks | grep -qF "██  0"; }
dumpScreen=screen
colours() { "$python" "$xscreen" kitty "$socket" colours "$@"; }
# The highlight (yellow on magenta) on the main-menu item of row $1, not on row $2.
highlightOn() {
    [ "$(colours "$1,18" "$2,18")" = $'ffff55 aa00aa\naaaaaa 0000aa' ]
}
waitForHighlight() { waitUntil 50 highlightOn "$@"; }

# --- game 1 ---
waitFor "Quit" 150 || fail "the main menu did not come up"
waitForHighlight 11 12 || fail "Play Game is not highlighted in yellow on magenta: $(colours 11,18 12,18)"
keys Down
waitForHighlight 12 11 || fail "Down did not move the highlight"
keys Down Up
waitForHighlight 12 13 || fail "Down and Up did not bring the highlight back"

# The first report only fixes where the pointer is; each row crossed after it is one item.
pointAt 16 30
pointAt 17 30
waitForHighlight 13 12 || fail "the mouse one row down did not move the highlight"
pointAt 16 30
waitForHighlight 12 13 || fail "the mouse one row up did not move the highlight"
click
waitFor "Page 1 of 2" 50 || fail "a click did not open the instructions"
keys Escape
waitFor "Quit" 50 && waitForHighlight 12 13 || fail "Escape did not return from the instructions"

resizeTo 60 20
waitFor "QUORX needs a terminal of 80 x 25; this one is 60 x 20." 50 ||
    fail "no size message at 60 x 20"
resizeTo 80 25
waitFor "Play Game" 50 && waitForHighlight 12 13 || fail "the page did not come back at 80 x 25"

keys q
checkEnded 1 0 q
screen | grep -qF "Thank You For Playing" || fail "the farewell is not on the normal screen"
grep -qx "flags=0" "$work/flags.1" || fail "keyboard protocol after q: '$(cat "$work/flags.1")'"

# --- game 2 ---
nextGame 1
waitFor "Quit" 150 && waitForHighlight 11 12 || fail "the main menu did not come up again"

# Controls (End, Up, Up); cells are chosen with the arrows from cell 1 (up-left) and bound by
# holding a modifier alone while the cell waits for its key.
keys End Up Up Return
waitFor "Plyr 1" 50 || fail "the controls screen did not open"
holdToBind() { # $1: the key to hold, $2: the text of the cell's row once it is bound
    holdKey "$1"
    waitFor "$2" 30
    local shown=$?
    releaseKey "$1"
    [ $shown -eq 0 ] || fail "holding $1 alone did not bind it: no '$2'"
}
bindHeld() { # $1: arrows to the cell, then as holdToBind
    keys $1 Return
    holdToBind "$2" "$3"
}
# A cell waiting for its key shows a blinking block, which the game draws itself: yellow, then
# in the background's blue, then yellow again.
keys Right Return
blockIn() { [ "$("$python" "$xscreen" kitty "$socket" fills 8,63)" = "$1" ]; }
waitUntil 20 blockIn ffff55 && waitUntil 20 blockIn 0000aa && waitUntil 20 blockIn ffff55 ||
    fail "the block of the waiting cell does not blink: $(colours 8,63)"
holdToBind Shift_L "│ Home │ LSft │ PgUp │"              # cell 2: up
bindHeld "Left Down" Control_L "│ Ctrl │Plyr 1│ Rght │" # cell 4: left
bindHeld Right Alt_L "│ Ctrl │Plyr 1│ Alt  │"          # cell 5: right
bindHeld "Down Left" Shift_R "│ End  │ RSft │ PgDn │"   # cell 7: down
keys Escape
waitFor -v "Plyr 1" 50 || fail "Escape did not leave the controls screen"

# A match with one player: snake 1 (bright blue, from row 12, column 10) steered by holding one
# modifier at a time, turning left each time and running each way at least one cell longer than
# two turns before, so that it spirals out and never meets its own trail.
trail="$work/trail"
follow() { "$python" "$xscreen" kitty "$socket" follow 5555ff 12,10 "$trail"; }
# Reads the trail into runs: the number of steps, then DR,DC,LENGTH for each straight run.
readTrail() { read -r -a runs <<<"$(follow)"; }
died=0
moved() {
    readTrail
    if [ "${runs[0]:-0}" = gone ]; then died=1; return 0; fi
    [ "${runs[0]:-0}" -ge 1 ]
}
declare -A keyFor=([-1,0]=Shift_L [1,0]=Shift_R [0,-1]=Control_R [0,1]=Alt_R)
declare -A leftOf=([-1,0]='0,-1' [0,-1]='1,0' [1,0]='0,1' [0,1]='-1,0')
# Succeeds once the last run goes $heading for at least $1 cells (or snake 1 is gone).
runLong() {
    readTrail
    if [ "${runs[0]}" = gone ]; then died=1; return 0; fi
    local last=${runs[-1]}
    [ "${last%,*}" = "$heading" ] && [ "${last##*,}" -ge "$1" ]
}
# One match: 0 when all four turns came, 2 when snake 1 ran into a trail or a wall first (on a
# busy machine the screen can be read too late to turn in time: the game does not wait), else
# it fails.
steerMatch() {
    died=0
    rm -f "$trail"
    keys p
    waitUntil 50 scoreboardShown || fail "the match did not start"
    waitUntil 30 moved || fail "snake 1 did not move: ${runs[*]}"
    [ $died = 1 ] && return 2
    heading=${runs[-1]%,*}
    local steered need before
    for _ in 1 2 3 4; do
        heading=${leftOf[$heading]}
        need=2
        if [ ${#runs[@]} -ge 3 ]; then
            before=${runs[-2]}
            [ $((${before##*,} + 1)) -gt $need ] && need=$((${before##*,} + 1))
        fi
        holdKey "${keyFor[$heading]}"
        waitUntil 50 runLong "$need"
        steered=$?
        releaseKey "${keyFor[$heading]}"
        [ $died = 1 ] && return 2
        [ $steered -eq 0 ] ||
            fail "holding ${keyFor[$heading]} did not steer snake 1 ($heading): runs ${runs[*]:1}"
    done
}
for match in 1 2 3; do
    steerMatch && break
    [ $match -lt 3 ] || fail "snake 1 crashed in three matches before its four turns: ${runs[*]:1}"
    keys Escape  # leaves the match
    waitFor "Quit" 50 || fail "Escape did not leave the match"
done

keys ctrl+c
checkEnded 2 130 Ctrl+C
grep -qx "flags=0" "$work/flags.2" || fail "keyboard protocol after Ctrl+C: '$(cat "$work/flags.2")'"
echo "PASS: kitty: menu, colours, arrows, mouse and click, resize, farewell; blink; modifiers bind and steer (runs ${runs[*]:1}); Ctrl+C; flags 0"
