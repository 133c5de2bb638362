#!/usr/bin/env bash
# The game in Alacritty on a virtual X server, read back by the colours of its cells. Alacritty
# sets COLORTERM=truecolor, so the game shows the exact VGA colours: the main menu, the arrows,
# the mouse and a click, a resize below 80 x 25 and back, blink, q and the farewell on the normal
# screen, the terminal cooked. Then without COLORTERM, as TERM=xterm-256color: the nearest
# colours of the 256-colour cube.
# Usage: alacritty.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp alacritty "${1:-}" alacritty
writeRunScript "\"$binary\"" "env -u COLORTERM TERM=xterm-256color \"$binary\""

# Mesa's software OpenGL: the virtual X server has no graphics card. Alacritty's socket for
# `alacritty msg` goes in the scratch folder, not the system's temporary one.
LIBGL_ALWAYS_SOFTWARE=1 alacritty --config-file /dev/null --socket "$work/alacritty.sock" \
    -o 'font.normal.family="DejaVu Sans Mono"' -o font.size=10 \
    -o window.dimensions.columns=80 -o window.dimensions.lines=25 \
    -o window.padding.x=0 -o window.padding.y=0 \
    -e bash "$work/run.sh" >"$work/alacritty.log" 2>&1 &
terminalPid=$!
findWindow

pc=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
    555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
pixelScenario 1

nextGame 1
# The cube's levels are 0, 95, 135, 175, 215 and 255: 0xAA is nearest to 175 (0xaf).
pc=(000000 0000af)
pc[5]=af00af
waitForMenu "$PLAY" "$INSTRUCTIONS" 150 ||
    fail "with TERM=xterm-256color the menu is not in the cube's colours: $(describeCells $PLAY $INSTRUCTIONS)"
keys q
checkEnded 2 0 q
echo "PASS: Alacritty: menu in 24-bit and in 256 colours, arrows, mouse and click, resize, blink, farewell, cooked"
