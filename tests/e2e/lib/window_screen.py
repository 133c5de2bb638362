#!/usr/bin/env python3
"""Reads the game's own window back from a window dump (xwd -silent) for the window's
end-to-end script: 80 x 25 cells, each a nine-by-sixteenth of the dump.

  window_screen.py shapes FILE.xwd ROW,COL ...
      For each cell, its glyph as a mask of the pixels not in the cell's most common colour
      (hex), whatever the colours: two cells with the same mask show the same character.
  window_screen.py follow FILE.xwd RRGGBB ROW,COL STATE
      As xscreen.py's kitty follow: the trail of the snake drawn in RRGGBB from its start cell
      (a board cell is two screen cells, both wholly that colour).
  window_screen.py close WINDOW
      Asks the window to close as a window manager does (WM_DELETE_WINDOW), on $DISPLAY.
"""

import os
import socket
import struct
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xscreen  # noqa: E402

COLUMNS, ROWS = 80, 25


def shapes(path, places):
    dump = xscreen.Dump(path)
    for place in places:
        row, col = (int(v) for v in place.split(","))
        box = dump.box(COLUMNS, ROWS, row, col)
        common = Counter(box).most_common(1)[0][0]
        bits = "".join("0" if p == common else "1" for p in box)
        print("%x" % int("1" + bits, 2))


class DumpGrid(list):
    """Rows of (character, foreground, background) as kittyGrid gives them: a cell of one colour
    at its corners, its middle and its edges' middles is a full block in that colour (no glyph
    but the block has ink at all of them), any other cell a blank."""

    SAMPLES = [(x, y) for x in (0, 4, 8) for y in (0, 7, 15)]

    def __init__(self, path):
        super().__init__()
        dump = xscreen.Dump(path)
        cw, ch = dump.width // COLUMNS, dump.height // ROWS
        for row in range(1, ROWS + 1):
            line = []
            for col in range(1, COLUMNS + 1):
                colours = {dump.rgb((col - 1) * cw + x * cw // 9, (row - 1) * ch + y * ch // 16)
                           for x, y in self.SAMPLES}
                if len(colours) == 1:
                    line.append(("\u2588", "%06x" % colours.pop(), "-"))
                else:
                    line.append((" ", "-", "-"))
            self.append(line)


# --- X11, spoken directly: no window manager runs, and xdotool cannot ask a window to close --

def padded(data):
    return data + b"\0" * (-len(data) % 4)


def reply(conn):
    """The next 32-byte reply or error (events are not asked for)."""
    data = b""
    while len(data) < 32:
        piece = conn.recv(32 - len(data))
        if not piece:
            raise SystemExit("window_screen: the X server closed the connection")
        data += piece
    if data[0] == 0:
        raise SystemExit(f"window_screen: X error {data[1]}")
    length = struct.unpack("<I", data[4:8])[0]
    extra = b""
    while len(extra) < 4 * length:
        extra += conn.recv(4 * length - len(extra))
    return data


def internAtom(conn, name):
    body = padded(name.encode())
    conn.sendall(struct.pack("<BBHHH", 16, 0, 2 + len(body) // 4, len(name), 0) + body)
    return struct.unpack("<I", reply(conn)[8:12])[0]


def close(window):
    display = os.environ["DISPLAY"].split(":")[1].split(".")[0]
    conn = socket.socket(socket.AF_UNIX)
    conn.connect(f"/tmp/.X11-unix/X{display}")
    conn.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
    head = conn.recv(8)
    if head[0] != 1:
        raise SystemExit("window_screen: the X server refused the connection")
    rest = 4 * struct.unpack("<H", head[6:8])[0]
    while rest > 0:
        rest -= len(conn.recv(rest))
    protocols = internAtom(conn, "WM_PROTOCOLS")
    delete = internAtom(conn, "WM_DELETE_WINDOW")
    event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
    conn.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
    conn.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus: its reply says all went through
    reply(conn)
    conn.close()


def main(args):
    if len(args) >= 2 and args[0] == "shapes":
        shapes(args[1], args[2:])
    elif len(args) == 5 and args[0] == "follow":
        xscreen.kittyGrid = DumpGrid
        xscreen.follow(args[1], args[2], args[3], args[4])
    elif len(args) == 2 and args[0] == "close":
        close(int(args[1], 0))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
