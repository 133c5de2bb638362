#!/usr/bin/env python3
"""Reads the game's own window back from a window dump (xwd -silent) for the window's
end-to-end scripts: 80 x 25 cells, each a nine-by-sixteenth of the dump (but for extent and
cells, which find the picture in a window of any size); and speaks X11 to the window.

  window_screen.py shapes FILE.xwd ROW,COL ...
      For each cell, its glyph as a mask of the pixels not in the cell's most common colour
      (hex), whatever the colours: two cells with the same mask show the same character.
  window_screen.py follow FILE.xwd RRGGBB ROW,COL STATE
      As xscreen.py's kitty follow: the trail of the snake drawn in RRGGBB from its start cell
      (a board cell is two screen cells, both wholly that colour).
  window_screen.py extent FILE.xwd
      Where the picture lies in a dump of a window of any size: "X Y WIDTH HEIGHT" of all that is
      not black (for a page whose corners are not black).
  window_screen.py cells FILE.xwd X,Y,WIDTH,HEIGHT ROW,COL ...
      For each cell of a picture of 80 x 25 cells drawn at that place and size, the most common
      colour of the middle half of the cell (RRGGBB), however large or small the cells are.
  window_screen.py close WINDOW
      Asks the window to close as a window manager does (WM_DELETE_WINDOW), on $DISPLAY.
  window_screen.py destroy WINDOW
      Destroys the window from outside (DestroyWindow), as another program may.
  window_screen.py minsize WINDOW
      The least size the window asks for (WM_NORMAL_HINTS): "WIDTH HEIGHT", or "none".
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


def extent(path):
    dump = xscreen.Dump(path)
    xs, ys = [], []
    for y in range(dump.height):
        inked = [x for x in range(dump.width) if dump.rgb(x, y) != 0]
        if inked:
            xs += [inked[0], inked[-1]]
            ys.append(y)
    if not ys:
        print("none")
        return
    print(min(xs), ys[0], max(xs) - min(xs) + 1, ys[-1] - ys[0] + 1)


def pictureCells(path, place, cells):
    dump = xscreen.Dump(path)
    px, py, pw, ph = (int(v) for v in place.split(","))
    for cell in cells:
        row, col = (int(v) for v in cell.split(","))
        left, right = px + (col - 1) * pw / COLUMNS, px + col * pw / COLUMNS
        top, bottom = py + (row - 1) * ph / ROWS, py + row * ph / ROWS
        quarterW, quarterH = (right - left) / 4, (bottom - top) / 4
        box = [dump.rgb(x, y)
               for y in range(round(top + quarterH), max(round(bottom - quarterH), round(top + quarterH) + 1))
               for x in range(round(left + quarterW), max(round(right - quarterW), round(left + quarterW) + 1))]
        print("%06x" % Counter(box).most_common(1)[0][0])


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
    return data + extra


def internAtom(conn, name):
    body = padded(name.encode())
    conn.sendall(struct.pack("<BBHHH", 16, 0, 2 + len(body) // 4, len(name), 0) + body)
    return struct.unpack("<I", reply(conn)[8:12])[0]


def connect():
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
    return conn


def synced(conn):
    conn.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus: its reply says all went through
    reply(conn)
    conn.close()


def destroy(window):
    conn = connect()
    conn.sendall(struct.pack("<BxHI", 4, 2, window))
    synced(conn)


WM_NORMAL_HINTS, P_MIN_SIZE = 40, 16  # a predefined atom; the flag of a minimum size


def minsize(window):
    conn = connect()
    conn.sendall(struct.pack("<BBHIIIII", 20, 0, 6, window, WM_NORMAL_HINTS, 0, 0, 18))
    answer = reply(conn)
    conn.close()
    hints = struct.unpack("<%dI" % (len(answer[32:]) // 4), answer[32:])
    if len(hints) >= 7 and hints[0] & P_MIN_SIZE:
        print(hints[5], hints[6])
    else:
        print("none")


def close(window):
    conn = connect()
    protocols = internAtom(conn, "WM_PROTOCOLS")
    delete = internAtom(conn, "WM_DELETE_WINDOW")
    event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
    conn.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
    synced(conn)


def main(args):
    if len(args) >= 2 and args[0] == "shapes":
        shapes(args[1], args[2:])
    elif len(args) == 5 and args[0] == "follow":
        xscreen.kittyGrid = DumpGrid
        xscreen.follow(args[1], args[2], args[3], args[4])
    elif len(args) == 2 and args[0] == "extent":
        extent(args[1])
    elif len(args) >= 3 and args[0] == "cells":
        pictureCells(args[1], args[2], args[3:])
    elif len(args) == 2 and args[0] in ("close", "destroy", "minsize"):
        {"close": close, "destroy": destroy, "minsize": minsize}[args[0]](int(args[1], 0))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
