"""A small canvas for drawing 80 x 25 text pictures and writing them as .art sources.

Rows and columns count from 1, as on the screen. Every cell has a glyph (a Unicode character
that code page 437 can show), a foreground 0-15, a background 0-7 and a blink flag.
"""

import random

ROWS, COLUMNS = 25, 80

# The PC's glyphs for the bytes below 0x20 and for 0x7F, which Python's cp437 codec lacks.
LOW_GLYPHS = set("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂")


def is_cp437(ch):
    if ch in LOW_GLYPHS:
        return True
    try:
        ch.encode("cp437")
        return True
    except UnicodeEncodeError:
        return False


# The five colours of the title word, letter by letter.
TITLE_COLOURS = (13, 14, 12, 9, 10)

# The star-field glyphs and colours shared with the main-menu picture.
STAR_GLYPHS = ".\u00b7\u00b0"  # '.', '·', '°'
STAR_COLOURS = (8, 15, 7, 1)  # dark grey, white, light grey, blue


class Canvas:
    def __init__(self, rows=ROWS, columns=COLUMNS):
        self.rows, self.columns = rows, columns
        self.chars = [[" "] * columns for _ in range(rows)]
        self.fg = [[0] * columns for _ in range(rows)]
        self.bg = [[0] * columns for _ in range(rows)]
        self.blink = [[False] * columns for _ in range(rows)]
        # Cells claimed by drawing (blank or not); decorations keep clear of them.
        self.used = [[False] * columns for _ in range(rows)]

    def cell(self, row, col, ch, fg, bg=0, blink=False, overwrite=False):
        if not (1 <= row <= self.rows and 1 <= col <= self.columns):
            raise ValueError(f"cell {row},{col} outside the picture")
        r, c = row - 1, col - 1
        if self.used[r][c] and not overwrite and self.chars[r][c] != " ":
            raise ValueError(f"cell {row},{col} drawn twice ({self.chars[r][c]!r} then {ch!r})")
        self.chars[r][c], self.fg[r][c], self.bg[r][c] = ch, fg, bg
        self.blink[r][c] = blink
        self.used[r][c] = True

    def text(self, row, col, s, fg, bg=0, blink=False, overwrite=False):
        if col + len(s) - 1 > self.columns:
            raise ValueError(f"text {s!r} at {row},{col} runs past the edge")
        for i, ch in enumerate(s):
            self.cell(row, col + i, ch, fg, bg, blink, overwrite)

    def fill(self, row, col, height, width, ch, fg, bg=0, overwrite=False):
        for r in range(row, row + height):
            self.text(r, col, ch * width, fg, bg, overwrite=overwrite)

    def reserve(self, row, col, height, width):
        """Marks an area as taken, so that no decoration lands in it."""
        for r in range(row, row + height):
            for c in range(col, col + width):
                self.used[r - 1][c - 1] = True

    def box(self, top, left, bottom, right, fg, style="double", bg=0):
        glyphs = {
            "double": "╔═╗║╚╝",
            "single": "┌─┐│└┘",
            "hdouble": "╒═╕│╘╛",
            "vdouble": "╓─╖║╙╜",
        }[style]
        tl, h, tr, v, bl, br = glyphs
        width = right - left - 1
        self.text(top, left, tl + h * width + tr, fg, bg)
        self.text(bottom, left, bl + h * width + br, fg, bg)
        for r in range(top + 1, bottom):
            self.cell(r, left, v, fg, bg)
            self.cell(r, right, v, fg, bg)
        self.reserve(top, left, bottom - top + 1, right - left + 1)

    def free(self, row, col, height, width, margin=1):
        for r in range(row - margin, row + height + margin):
            for c in range(col - margin, col + width + margin):
                if not (1 <= r <= self.rows and 1 <= c <= self.columns):
                    return False
                if self.used[r - 1][c - 1]:
                    return False
        return True

    def stars(self, seed, count, crosses, top=2, bottom=24, left=2, right=79):
        """Scatters stars and small crosses over free space, away from everything drawn."""
        rng = random.Random(seed)
        placed_crosses = 0
        for _ in range(4000):
            if placed_crosses >= crosses:
                break
            r = rng.randint(top + 1, bottom - 1)
            c = rng.randint(left, right - 4)
            if self.free(r - 1, c, 3, 5):
                colour = rng.choice((8, 7, 1))
                self.cell(r - 1, c + 2, "│", colour)
                self.text(r, c, "──┼──", colour)
                self.cell(r + 1, c + 2, "│", colour)
                self.reserve(r - 1, c, 3, 5)
                placed_crosses += 1
        placed = 0
        for _ in range(20000):
            if placed >= count:
                break
            r = rng.randint(top, bottom)
            c = rng.randint(left, right)
            if self.free(r, c, 1, 1):
                self.cell(r, c, rng.choice(STAR_GLYPHS), rng.choice(STAR_COLOURS))
                placed += 1

    def write(self, path, comment):
        lines = [f"# {line}" if line else "#" for line in comment.strip().splitlines()]
        lines.append(f"size {self.columns} {self.rows}")
        lines.append("chars")
        lines += ["".join(row) for row in self.chars]
        lines.append("fg")
        lines += ["".join(f"{v:X}" for v in row) for row in self.fg]
        lines.append("bg")
        lines += ["".join(str(v) for v in row) for row in self.bg]
        if any(any(row) for row in self.blink):
            lines.append("blink")
            lines += ["".join("*" if b else "." for b in row) for row in self.blink]
        for row in self.chars:
            for ch in row:
                if not is_cp437(ch):
                    raise ValueError(f"{ch!r} is not a code page 437 glyph")
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")


def half_blocks(canvas, row, col, bitmap, fg, bg=0):
    """Draws a bitmap of '#' pixels, two pixel rows to a text row, in half blocks."""
    if len(bitmap) % 2:
        bitmap = bitmap + ["." * len(bitmap[0])]
    for pair in range(0, len(bitmap), 2):
        upper, lower = bitmap[pair], bitmap[pair + 1]
        for i, (a, b) in enumerate(zip(upper, lower)):
            ch = {(True, True): "█", (True, False): "▀", (False, True): "▄"}.get(
                (a == "#", b == "#"))
            if ch:
                canvas.cell(row + pair // 2, col + i, ch, fg, bg)


def footer(canvas, page, pages):
    """Row 25: yellow on red, the first two cells red on red, page number and paging hint."""
    row = canvas.rows
    canvas.text(row, 1, "  ", 4, 4)
    canvas.text(row, 3, " " * 78, 14, 4)
    canvas.text(row, 3, f"Page {page} of {pages}", 14, 4, overwrite=True)
    canvas.text(row, 43, "\u2191/\u2193", 14, 4, overwrite=True)  # CP437 0x18 '/' 0x19
    canvas.text(row, 47, "PgUp/PgDn Change Pages", 14, 4, overwrite=True)
    canvas.text(row, 71, "Esc exits", 14, 4, overwrite=True)


def red_frame(canvas):
    """Row 1 all red blocks, and red blocks down columns 1 and 80 of rows 2-24."""
    canvas.text(1, 1, "█" * canvas.columns, 4)
    for r in range(2, canvas.rows):
        canvas.cell(r, 1, "█", 4)
        canvas.cell(r, canvas.columns, "█", 4)
