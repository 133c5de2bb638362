#!/usr/bin/env bash
# The game in xterm on a virtual X server, read back by the colours of its cells. As Debian
# starts it (TERM=xterm, no COLORTERM) the game uses the 16 ANSI colours, in xterm's own
# shades: the main menu, the arrows, the mouse and a click, a resize below 80 x 25 and back,
# blink, q and the farewell on the normal screen, the terminal cooked. Then with
# COLORTERM=truecolor: the exact VGA colours.
# Usage: xterm.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp xterm "${1:-}" xterm
writeRunScript "env -u COLORTERM TERM=xterm \"$binary\"" "COLORTERM=truecolor \"$binary\""

# -b 0: no inner border, so the cells start at the window's corner.
xterm -b 0 -fa "DejaVu Sans Mono" -fs 10 -geometry 80x25+0+0 -e bash "$work/run.sh" &
terminalPid=$!
findWindow

# xterm's 16 colours by the PC colour that the game shows with them.
pc=(000000 0000ee 00cd00 00cdcd cd0000 cd00cd cdcd00 e5e5e5
    7f7f7f 5c5cff 00ff00 00ffff ff0000 ff00ff ffff00 ffffff)
pixelScenario 1

nextGame 1
pc=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
    555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 ||
    fail "with COLORTERM=truecolor the menu is not in the VGA colours: $(describeCells $PLAY $INSTRUCTIONS)"
keys q
checkEnded 2 0 q
echo "PASS: xterm: menu in 16 and in 24-bit colours, arrows, mouse and click, resize, blink, farewell, cooked"
