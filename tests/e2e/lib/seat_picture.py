#!/usr/bin/env python3
"""Compares a seat's picture with the host's screen, for the network end-to-end scripts.

  seat_picture.py compare WINDOW.xwd SOURCE_FOLDER
      Reads the host's screen in tmux as text with its colour codes (capture-pane -p -e -N) on
      standard input and draws it as the VGA draws a text page: each character back to its
      code-page-437 code (the program's own table, src/platform/cp437.cpp), in the program's
      own font (src/platform/vga/vga_font.cpp), 9 x 16 pixels a cell, the ninth column the
      eighth again for the line codes 0xC0-0xDF. Prints "same" when a dump of the joiner's
      window (720 x 400, from xwd -silent) is that picture pixel for pixel, else the cells that
      differ (at most ten) and exits 1.

Only the standard library.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xscreen  # noqa: E402

COLUMNS, ROWS = 80, 25
CELL_W, CELL_H = 9, 16
DEFAULT_FG, DEFAULT_BG = 0xAAAAAA, 0x000000


def codePage(source):
    """Unicode character -> code-page-437 code, from the program's table (0x00 and 0xFF are
    blanks there; a blank reads as 0x20)."""
    with open(os.path.join(source, "src/platform/cp437.cpp"), encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("GLYPHS = {"):]
    table = table[:table.index("};")]
    glyphs = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{4})", table)]
    if len(glyphs) != 256:
        raise SystemExit(f"seat_picture: read {len(glyphs)} glyphs from cp437.cpp")
    reverse = {}
    for code in range(255, -1, -1):
        reverse[chr(glyphs[code])] = code
    reverse[" "] = 0x20
    return reverse


def font(source):
    """code -> 16 rows of 8 bits, from the font's art ("// 0xNN" then 16 quoted rows)."""
    with open(os.path.join(source, "src/platform/vga/vga_font.cpp"), encoding="utf-8") as f:
        text = f.read()
    pattern = re.compile(r"// 0x([0-9A-Fa-f]{2})[^\n]*\n((?:\s*\{?\"[.#]{8}\",?\}?,?\s*\n){16})")
    glyphs = {}
    for m in pattern.finditer(text):
        rows = re.findall(r"\"([.#]{8})\"", m.group(2))
        glyphs[int(m.group(1), 16)] = [int(r.replace(".", "0").replace("#", "1"), 2) for r in rows]
    if len(glyphs) != 256:
        raise SystemExit(f"seat_picture: read {len(glyphs)} glyphs from vga_font.cpp")
    return glyphs


def colour(value, default):
    if value == "-":
        return default
    if re.fullmatch(r"[0-9a-f]{6}", value):
        return int(value, 16)
    raise SystemExit(f"seat_picture: the host's screen has a colour that is not 24-bit: {value}")


def expectedCell(cell, reverse, glyphs):
    """The 9 x 16 pixels of a cell of the host's screen as the VGA draws it."""
    character, fg, bg = cell
    if character not in reverse:
        raise SystemExit(f"seat_picture: {character!r} is no glyph of code page 437")
    code = reverse[character]
    ink, paper = colour(fg, DEFAULT_FG), colour(bg, DEFAULT_BG)
    pixels = []
    for bits in glyphs[code]:
        row = [ink if bits & (0x80 >> x) else paper for x in range(8)]
        row.append(row[7] if 0xC0 <= code <= 0xDF else paper)
        pixels.append(row)
    return pixels


def compare(dumpPath, source):
    grid = xscreen.ansiGrid(sys.stdin.read(), carried=True)
    reverse, glyphs = codePage(source), font(source)
    dump = xscreen.Dump(dumpPath)
    if (dump.width, dump.height) != (COLUMNS * CELL_W, ROWS * CELL_H):
        raise SystemExit(f"seat_picture: the window is {dump.width} x {dump.height}, not 720 x 400")
    differ = []
    for row in range(ROWS):
        line = grid[row] if row < len(grid) else []
        for col in range(COLUMNS):
            cell = line[col] if col < len(line) else (" ", "-", "-")
            want = expectedCell(cell, reverse, glyphs)
            x0, y0 = col * CELL_W, row * CELL_H
            if any(dump.rgb(x0 + x, y0 + y) != want[y][x]
                   for y in range(CELL_H) for x in range(CELL_W)):
                differ.append(f"{row + 1},{col + 1} host {cell[0]!r} {cell[1]}/{cell[2]}")
    if differ:
        print(f"{len(differ)} cells differ: " + "; ".join(differ[:10]))
        sys.exit(1)
    print("same")


def main(args):
    if len(args) == 3 and args[0] == "compare":
        compare(args[1], args[2])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
