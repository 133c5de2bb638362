# shellcheck shell=bash
# x11.sh, sourced first, sets window, work, python, xscreen and pc.
# shellcheck disable=SC2154
# For the terminals read back by their pixels (xterm, Alacritty): the colours of cells in a dump
# of the window, and the scenario that every such terminal runs. Sourced after x11.sh, not run.

# Dumps the window to $work/screen.xwd.
snap() { xwd -id "$window" -silent -nobdrs >"$work/screen.xwd"; }
# Snaps and prints the colours of each cell of the 80 x 25 screen given as ROW,COL (see
# xscreen.py cells).
cellColours() { snap && "$python" "$xscreen" cells "$work/screen.xwd" 80 25 "$@"; }
# Succeeds when every ROW,COL=RRGGBB argument holds: that colour fills most of the cell.
cellsAre() {
    local place cells=() wants=() got i=0
    for place in "$@"; do
        cells+=("${place%=*}")
        wants+=("${place#*=}")
    done
    got=$(cellColours "${cells[@]}") || return 1
    while read -r first _; do
        [ "$first" = "${wants[$i]}" ] || return 1
        i=$((i + 1))
    done <<<"$got"
    [ $i -eq ${#wants[@]} ]
}
# The colours of each given cell, for the messages.
describeCells() {
    local place
    for place in "$@"; do printf '%s ' "${place%=*}=$(cellColours "${place%=*}" | cut -d' ' -f1)"; done
}
# Waits up to $1 tenths of a second for cellsAre "${@:2}".
waitCells() {
    local tries=$1
    shift
    waitUntil "$tries" cellsAre "$@"
}
# The rows with ink (see xscreen.py inked) of a $1 x $2 screen.
inkedRows() { snap && "$python" "$xscreen" inked "$work/screen.xwd" "$1" "$2"; }

# Cells of the main menu (80 x 25): a blank at the start of Play Game's row and of the two rows
# below it (the highlight colours it), and a cell of row 1, black on the menu and a wall on a
# page.
PLAY=11,18 INSTRUCTIONS=12,18 PLAYERS=13,18 TOP=1,40

# Waits for the main menu with the highlight on the item at $1 (a cell above) and the item at
# $2 not highlighted, in the colours $pc[N] of the PC colours N.
waitForMenu() {
    waitCells "${3:-50}" "$1=${pc[5]}" "$2=${pc[1]}" "$TOP=${pc[0]}"
}
sizeMessageShown() { [ "$(inkedRows 60 20)" = "10 3 57" ]; }
# Game 1 ($1) in a terminal read by its pixels, with the colours $pc[N] of the PC colours N in
# the terminal's colour mode: the main menu, Down and Up move the highlight, the mouse moves it
# and a click opens the instructions, Escape returns, a resize below 80 x 25 shows the message
# on one centred line and back gives the page again, a cell of the controls screen blinks while
# it waits for a key, q leaves the farewell on the normal screen and the terminal cooked.
pixelScenario() {
    local n=$1
    waitForMenu "$PLAY" "$INSTRUCTIONS" 150 ||
        fail "the main menu did not come up: $(describeCells $PLAY $INSTRUCTIONS $TOP)"

    keys Down
    waitForMenu "$INSTRUCTIONS" "$PLAY" || fail "Down did not move the highlight"
    keys Down Up
    waitForMenu "$INSTRUCTIONS" "$PLAYERS" || fail "Down and Up did not bring the highlight back"

    # The first report only fixes where the pointer is; each row crossed after it is one item.
    pointAt 16 30
    pointAt 17 30
    waitForMenu "$PLAYERS" "$INSTRUCTIONS" || fail "the mouse one row down did not move the highlight"
    pointAt 16 30
    waitForMenu "$INSTRUCTIONS" "$PLAYERS" || fail "the mouse one row up did not move the highlight"
    click
    waitCells 50 "$TOP=${pc[4]}" || fail "a click did not open the instructions"
    keys Escape
    waitForMenu "$INSTRUCTIONS" "$PLAYERS" || fail "Escape did not return from the instructions"

    # "QUORX needs a terminal of 80 x 25; this one is 60 x 20." is 55 characters: columns 3-57
    # of row 10, and nothing else on the screen.
    resizeTo 60 20
    waitUntil 50 sizeMessageShown || fail "no size message on row 10 at 60 x 20: $(inkedRows 60 20)"
    resizeTo 80 25
    waitForMenu "$INSTRUCTIONS" "$PLAYERS" || fail "the page did not come back at 80 x 25"

    # Controls (End, Up, Up): its first cell highlighted; Enter on the second makes it wait for a
    # key with a block that blinks, drawn by the game itself: yellow, blue, yellow. Escape gives
    # up the wait, a second Escape leaves for the menu, its highlight on Controls (row 20).
    keys End Up Up Return
    waitCells 50 "8,55=${pc[5]}" || fail "the controls screen did not open: $(describeCells 8,55)"
    keys Right Return
    waitCells 20 "8,63=${pc[14]}" && waitCells 20 "8,63=${pc[1]}" && waitCells 20 "8,63=${pc[14]}" ||
        fail "the block of the waiting cell does not blink: $(describeCells 8,63)"
    keys Escape
    waitCells 50 "8,62=${pc[5]}" || fail "Escape did not end the wait for a key"
    keys Escape
    waitForMenu 20,18 "$INSTRUCTIONS" || fail "Escape did not leave the controls screen"

    keys q
    checkEnded "$n" 0 q
    farewellShown || fail "the farewell is not on the normal screen"
}
# The farewell's logo on the normal screen, from the row where the cursor was when the game
# took the alternate screen: row 1, or a row or two lower where a resize of the alternate
# screen has moved the normal screen's cursor (xterm does).
farewellShown() {
    local down
    for down in 0 1 2; do
        cellsAre "$((14 + down)),10=${pc[9]}" "$((16 + down)),8=${pc[11]}" \
            "$((16 + down)),16=${pc[12]}" "$((16 + down)),21=${pc[10]}" && return 0
    done
    return 1
}
