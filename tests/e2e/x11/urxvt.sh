#!/usr/bin/env bash
# The game in rxvt-unicode on a virtual X server, read back by the colours of its cells. As
# Debian starts it (TERM=rxvt-unicode-256color, COLORTERM=rxvt-xpm) the game uses the 256-colour
# palette. Game 1: the scenario of every terminal read by its pixels (the menu, the arrows, the
# mouse and a click, a resize and back, blink, the farewell, the terminal cooked). Game 2: what
# rxvt-unicode's motion reports, which carry the last button pressed (32 after a left click, 34
# after a right one), must not do: a click then motion opens nothing more, motion after a right
# click ends nothing, and a right click backs out of Speed after motion.
# Usage: urxvt.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp urxvt "${1:-}" urxvt
writeRunScript "\"$binary\"" "\"$binary\""

# -b 0: no inner border, so the cells start at the window's corner; no scroll bar, no perl
# extensions (the popups take clicks with a modifier; none is wanted here).
urxvt -b 0 +sb -fn "xft:DejaVu Sans Mono:size=10" -geometry 80x25+0+0 \
    -xrm 'URxvt.perl-ext-common:' -e bash "$work/run.sh" >"$work/urxvt.log" 2>&1 &
terminalPid=$!
findWindow

# The entries of the 256-colour palette nearest to the PC colours, as rxvt-unicode shows them.
pc=(000000 0000af 00af00 00afaf af0000 af00af af5f00 a8a8a8
    585858 5f5fff 5fff5f 5fffff ff5f5f ff5fff ffff5f ffffff)
pixelScenario 1

nextGame 1
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 || fail "the main menu did not come up again"
SPEED=18,18 SPEED_NORMAL=13,55 SPEED_INTERESTING=12,55
speedOpen() { cellsAre "$SPEED_INTERESTING=${pc[1]}" "$SPEED_NORMAL=${pc[5]}"; }
speedClosed() { cellsAre "$SPEED_INTERESTING=${pc[0]}" "$SPEED=${pc[5]}"; }
# Moves the pointer along row $1 from column $2 to $3, a cell at a time: motion reports only,
# the highlight stays on its row.
slide() {
    local column
    for column in $(seq "$2" "$3"); do
        pointAt "$1" "$column"
        sleep 0.02
    done
}
# Fails if the check $1 comes true within 1.5 s; $2 says what that would mean.
staysFalse() {
    waitUntil 15 "$1" && fail "$2"
    return 0
}
instructionsOpen() { cellsAre "$TOP=${pc[4]}"; }
ended() { [ -s "$work/status.2" ]; }

# A left click on Instructions opens it, Escape returns; motion after that opens it no more.
pointAt 12 30
keys Down
waitForMenu "$INSTRUCTIONS" "$PLAY" || fail "Down did not move the highlight"
click 1
waitCells 50 "$TOP=${pc[4]}" || fail "a click did not open the instructions"
keys Escape
waitForMenu "$INSTRUCTIONS" "$PLAYERS" || fail "Escape did not return from the instructions"
slide 12 31 45
staysFalse instructionsOpen "motion after a click opened the instructions again"
waitForMenu "$INSTRUCTIONS" "$PLAYERS" || fail "motion after a click moved the highlight"

# A right click backs out of Speed; motion after it neither ends the program on the main menu
# nor keeps the next right click from backing out.
keys s
waitUntil 50 speedOpen || fail "s did not open Speed: $(describeCells $SPEED_INTERESTING $SPEED_NORMAL)"
click 3
waitUntil 50 speedClosed || fail "a right click did not back out of Speed"
slide 12 44 30
staysFalse ended "motion after a right click ended the program"
waitUntil 10 speedClosed || fail "motion after a right click changed the main menu"
keys s
waitUntil 50 speedOpen || fail "s did not open Speed again"
slide 12 31 40
click 3
waitUntil 50 speedClosed || fail "a right click after motion did not back out of Speed"

keys q
checkEnded 2 0 q
echo "PASS: rxvt-unicode: menu in 256 colours, arrows, mouse and click, resize, blink, farewell, cooked; motion after a click or a right click presses nothing, a right click backs out after motion"
