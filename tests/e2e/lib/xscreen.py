#!/usr/bin/env python3
"""Reads a terminal's screen back for the end-to-end scripts.

  xscreen.py cells FILE.xwd COLUMNS ROWS ROW,COL ...
      For each cell of a window dump (xwd -silent) of a terminal COLUMNS x ROWS wide, prints
      "RRGGBB RRGGBB": the cell's most common colour (its background, or the foreground of a
      full block) and its second most common (the glyph's ink; the first again where the cell is
      one colour).
  xscreen.py inked FILE.xwd COLUMNS ROWS
      Prints "ROW FIRST LAST" for every row that holds any pixel not of the screen's most common
      colour, FIRST and LAST being the first and last such cell of the row.
  xscreen.py differing FIRST.xwd SECOND.xwd COLUMNS ROWS ROW,COL ...
      Prints each given cell whose pixels differ between two dumps of one window.
  xscreen.py blocks
      Reads a screen as text with its colour codes (tmux capture-pane -p -e -N) on standard input
      and prints it as text with every blank in a colour (a background neither black nor the
      default) as a full block: the game draws its blocks as blanks in their colour.
  xscreen.py fills ROW,COL ...
      Reads a screen as the command blocks does and prints for each cell the colour that fills
      it (a full block's, or a blank's background; "-" for the default) or "glyph".
  xscreen.py kitty SOCKET text
  xscreen.py kitty SOCKET blocks
  xscreen.py kitty SOCKET colours ROW,COL ...
  xscreen.py kitty SOCKET fills ROW,COL ...
  xscreen.py kitty SOCKET follow RRGGBB ROW,COL STATE
      Asks kitty (remote control on a unix socket) for the text of its screen: "text" prints it,
      "blocks" prints it as the command blocks does, "fills" prints the
      colour that fills each cell (a full block's, or a blank's background), "colours" prints "RRGGBB RRGGBB" (foreground, background; "-" for the default) per cell,
      "follow" follows a snake's trail of that colour from its start cell (see follow).

Only the standard library; a cell is addressed 1-based as the game addresses it.
"""

import json
import re
import socket
import struct
import sys
from collections import Counter

# --- window dumps -------------------------------------------------------------------------

XWD_HEADER = (
    "header_size file_version pixmap_format pixmap_depth pixmap_width pixmap_height "
    "xoffset byte_order bitmap_unit bitmap_bit_order bitmap_pad bits_per_pixel "
    "bytes_per_line visual_class red_mask green_mask blue_mask bits_per_rgb "
    "colormap_entries ncolors window_width window_height window_x window_y "
    "window_bdrwidth"
).split()


class Dump:
    """A 24- or 32-bit TrueColor ZPixmap as xwd writes it."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = struct.unpack(">25I", data[:100])
        h = dict(zip(XWD_HEADER, fields))
        if h["pixmap_format"] != 2 or h["bits_per_pixel"] not in (24, 32):
            raise SystemExit(f"xscreen: {path}: not a 24/32-bit ZPixmap dump")
        self.width = h["pixmap_width"]
        self.height = h["pixmap_height"]
        self.stride = h["bytes_per_line"]
        self.bpp = h["bits_per_pixel"] // 8
        self.little = h["byte_order"] == 0
        self.masks = (h["red_mask"], h["green_mask"], h["blue_mask"])
        self.pixels = data[h["header_size"] + 12 * h["ncolors"]:]

    def rgb(self, x, y):
        at = y * self.stride + x * self.bpp
        value = int.from_bytes(self.pixels[at:at + self.bpp], "little" if self.little else "big")
        out = 0
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            out = (out << 8) | ((value & mask) >> shift) & 0xFF
        return out

    def box(self, columns, rows, row, col):
        """The pixels of one cell; the cell size comes from the dump's size."""
        cw, ch = self.width // columns, self.height // rows
        return [self.rgb(x, y)
                for y in range((row - 1) * ch, row * ch)
                for x in range((col - 1) * cw, col * cw)]


def cells(path, columns, rows, places):
    dump = Dump(path)
    for place in places:
        row, col = (int(v) for v in place.split(","))
        common = Counter(dump.box(columns, rows, row, col)).most_common(2)
        first = common[0][0]
        second = common[1][0] if len(common) > 1 else first
        print(f"{first:06x} {second:06x}")


def inked(path, columns, rows):
    dump = Dump(path)
    everywhere = Counter(dump.rgb(x, y) for y in range(0, dump.height, 3)
                         for x in range(0, dump.width, 3)).most_common(1)[0][0]
    for row in range(1, rows + 1):
        marked = [col for col in range(1, columns + 1)
                  if any(p != everywhere for p in dump.box(columns, rows, row, col))]
        if marked:
            print(row, marked[0], marked[-1])


def differing(first, second, columns, rows, places):
    """The cells (ROW,COL) whose pixels differ between two dumps of one window."""
    a, b = Dump(first), Dump(second)
    for place in places:
        row, col = (int(v) for v in place.split(","))
        if a.box(columns, rows, row, col) != b.box(columns, rows, row, col):
            print(place)


# --- kitty ----------------------------------------------------------------------------------

def kittyText(path):
    """The screen as kitty's get-text gives it, with its colour codes."""
    command = {"cmd": "get-text", "version": [0, 26, 0],
               "payload": {"extent": "screen", "ansi": True}}
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(5)
        s.connect(path)
        s.sendall(b"\x1bP@kitty-cmd" + json.dumps(command).encode() + b"\x1b\\")
        reply = b""
        while not reply.endswith(b"\x1b\\"):
            piece = s.recv(65536)
            if not piece:
                break
            reply += piece
    answer = json.loads(reply[len(b"\x1bP@kitty-cmd"):-2])
    if not answer.get("ok"):
        raise SystemExit(f"xscreen: kitty answered {answer}")
    return answer["data"]


CODE = re.compile(r"\x1b\[([0-9;:]*)m|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|(.)", re.S)


def sgrColour(params, i):
    """The colour that starts at params[i] (38 or 48) and how many parameters it took."""
    if i + 1 < len(params) and params[i + 1] == 2 and i + 4 < len(params):
        return "%02x%02x%02x" % tuple(params[i + 2:i + 5]), 5
    if i + 1 < len(params) and params[i + 1] == 5 and i + 2 < len(params):
        return f"p{params[i + 2]}", 3
    return "-", 1


def applySgr(text, pen):
    params = [int(p) if p else 0 for p in re.split("[;:]", text)] if text else [0]
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
            pen.update(fg="-", bg="-")
        elif p in (38, 48):
            colour, used = sgrColour(params, i)
            pen["fg" if p == 38 else "bg"] = colour
            i += used - 1
        elif p == 39:
            pen["fg"] = "-"
        elif p == 49:
            pen["bg"] = "-"
        elif 30 <= p <= 37 or 90 <= p <= 97:
            pen["fg"] = f"a{p - 30 if p < 90 else p - 82}"
        elif 40 <= p <= 47 or 100 <= p <= 107:
            pen["bg"] = f"a{p - 40 if p < 100 else p - 92}"
        i += 1


def ansiGrid(text, carried=False):
    """Rows of (character, foreground, background) of text with colour codes; carried: the
    colours go on from one line to the next (tmux), else each line starts in the default."""
    grid = []
    pen = {"fg": "-", "bg": "-"}
    for line in text.split("\n"):
        if not carried:
            pen = {"fg": "-", "bg": "-"}
        row = []
        for m in CODE.finditer(line):
            if m.group(1) is not None:
                applySgr(m.group(1), pen)
            elif m.group(2) is not None:
                row.append((m.group(2), pen["fg"], pen["bg"]))
        grid.append(row)
    return grid


def kittyGrid(path):
    return ansiGrid(kittyText(path))


BLACK = ("-", "a0", "p16", "000000")


def isBlock(cell, colour=None):
    """Whether a cell shows a full block (in colour, if given): the glyph, or a blank on that
    background."""
    c, fg, bg = cell
    if c == "\u2588":
        return colour is None or fg == colour
    return c == " " and bg not in BLACK and (colour is None or bg == colour)


def fill(line, col):
    """The colour that fills cell col of a row (a full block's, or a blank's background), or
    "glyph"."""
    c, fg, bg = line[col - 1] if col <= len(line) else (" ", "-", "-")
    return fg if c == "\u2588" else bg if c == " " else "glyph"


def printFills(grid, places):
    for place in places:
        row, col = (int(v) for v in place.split(","))
        print(fill(grid[row - 1] if row <= len(grid) else [], col))


def printBlocks(grid):
    for row in grid:
        print("".join("\u2588" if isBlock(cell) else cell[0] for cell in row).rstrip())


def trailCells(grid, fg):
    """The board cells (row, column; two screen columns each) drawn as blocks in fg."""
    cells = set()
    for row in range(1, min(len(grid), 24) + 1):
        line = grid[row - 1]
        for col in range(1, 41):
            pair = line[2 * col - 2:2 * col]
            if len(pair) == 2 and all(isBlock(cell, fg) for cell in pair):
                cells.add((row, col))
    return cells


def follow(path, fg, start, state):
    """Follows one snake's trail from its start cell, one orthogonal step at a time, keeping
    the trail found so far in the file state (a trail is a path: each new head has exactly one
    new neighbour). Prints the number of steps, then each straight run as DR,DC,LENGTH; or
    "gone" when the head is no longer drawn."""
    try:
        with open(state) as f:
            trail = [tuple(int(v) for v in line.split(",")) for line in f if line.strip()]
    except FileNotFoundError:
        trail = [tuple(int(v) for v in start.split(","))]
    cells = trailCells(kittyGrid(path), fg)
    if trail[-1] not in cells:
        print("gone")
        return
    seen = set(trail)
    while True:
        r, c = trail[-1]
        ahead = [n for n in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1))
                 if n in cells and n not in seen]
        if len(ahead) != 1:
            break
        trail.append(ahead[0])
        seen.add(ahead[0])
    with open(state, "w") as f:
        f.writelines(f"{r},{c}\n" for r, c in trail)
    runs = []
    for (r0, c0), (r1, c1) in zip(trail, trail[1:]):
        step = (r1 - r0, c1 - c0)
        if runs and runs[-1][0] == step:
            runs[-1][1] += 1
        else:
            runs.append([step, 1])
    print(len(trail) - 1, *(f"{dr},{dc},{n}" for (dr, dc), n in runs))


def kitty(path, what, places):
    if what == "follow":
        follow(path, *places)
        return
    if what == "text":
        for row in kittyGrid(path):
            print("".join(c for c, _, _ in row).rstrip())
        return
    if what == "blocks":
        printBlocks(kittyGrid(path))
        return
    grid = kittyGrid(path)
    if what == "fills":
        printFills(grid, places)
        return
    for place in places:
        row, col = (int(v) for v in place.split(","))
        line = grid[row - 1] if row <= len(grid) else []
        _, fg, bg = line[col - 1] if col <= len(line) else (" ", "-", "-")
        print(fg, bg)


def main(args):
    if len(args) >= 4 and args[0] == "cells":
        cells(args[1], int(args[2]), int(args[3]), args[4:])
    elif len(args) >= 5 and args[0] == "differing":
        differing(args[1], args[2], int(args[3]), int(args[4]), args[5:])
    elif len(args) == 4 and args[0] == "inked":
        inked(args[1], int(args[2]), int(args[3]))
    elif args == ["blocks"]:
        printBlocks(ansiGrid(sys.stdin.read(), carried=True))
    elif len(args) >= 2 and args[0] == "fills":
        printFills(ansiGrid(sys.stdin.read(), carried=True), args[1:])
    elif len(args) >= 3 and args[0] == "kitty":
        kitty(args[1], args[2], args[3:])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except BrokenPipeError:
        sys.exit(0)  # a reader that has seen enough, as grep -q
    except OSError:
        sys.exit(2)  # polled before kitty listens, or after it has gone: no screen to read
