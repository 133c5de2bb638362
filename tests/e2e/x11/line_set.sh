#!/usr/bin/env bash
# Without UTF-8 the game draws its lines with the terminal's line-drawing set (DEC special
# graphics). rxvt-unicode and st draw more than the VT100's letters there: A-G, + , - . and 0
# as arrows and blocks. In each, the main menu in a locale that is not UTF-8 must show its
# texts pixel for pixel as in UTF-8 ("Allow Diagonals", not an arrow and "llow Diagonals"), and
# the game must end with the terminal cooked.
# Usage: line_set.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp line_set "${1:-}" urxvt
if ! command -v st >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: not installed: st (CI must install stterm)"; exit 1; }
    echo "SKIP: not installed: st (stterm)"
    exit 77
fi

# The entries of the 256-colour palette nearest to the PC colours, as both draw them.
pc=(000000 0000af 00af00 00afaf af0000 af00af af5f00 a8a8a8
    585858 5f5fff 5fff5f 5fffff ff5f5f ff5fff ffff5f ffffff)
# The menu's texts: rows 11-22 (Play Game to Quit), columns 20-44.
menuCells=()
for row in $(seq 11 22); do
    for column in $(seq 20 44); do menuCells+=("$row,$column"); done
done

# Game 1 in UTF-8, game 2 in the C locale; each dumps the menu and quits with Escape.
showMenuIn() {
    local n=$1 name=$2
    waitForMenu "$PLAY" "$INSTRUCTIONS" 150 ||
        fail "$name: the main menu did not come up in game $n: $(describeCells $PLAY $INSTRUCTIONS $TOP)"
    sleep 0.3  # the menu's last rows drawn
    snap && cp "$work/screen.xwd" "$work/menu.$n.xwd"
    keys Escape
    checkEnded "$n" 0 "$name: Escape on the main menu"
}
for terminal in urxvt st; do
    rm -f "$work"/status.* "$work"/stty.* "$work"/go.*
    writeRunScript "\"$binary\"" "env -u LC_ALL -u LC_CTYPE LANG=C \"$binary\""
    case $terminal in
    urxvt)
        urxvt -b 0 +sb -fn "xft:DejaVu Sans Mono:size=10" -geometry 80x25+0+0 \
            -xrm 'URxvt.perl-ext-common:' -e bash "$work/run.sh" >"$work/$terminal.log" 2>&1 &
        ;;
    st)
        st -f "DejaVu Sans Mono:size=10" -g 80x25+0+0 -e bash "$work/run.sh" \
            >"$work/$terminal.log" 2>&1 &
        ;;
    esac
    terminalPid=$!
    findWindow
    showMenuIn 1 "$terminal"
    nextGame 1
    showMenuIn 2 "$terminal, C locale"
    differ=$("$python" "$xscreen" differing "$work/menu.1.xwd" "$work/menu.2.xwd" 80 25 \
        "${menuCells[@]}" | tr '\n' ' ')
    [ -z "$differ" ] || fail "$terminal: without UTF-8 the menu's texts differ at $differ"
    kill "$terminalPid" 2>/dev/null
    wait "$terminalPid" 2>/dev/null
    terminalPid=
done
echo "PASS: rxvt-unicode and st without UTF-8: the menu's texts as in UTF-8, cooked after"
