"""The two instruction pages."""

from artlib import TITLE_COLOURS, Canvas, footer, half_blocks, red_frame

# Block letters six pixels high (three text rows of half blocks).
LETTERS = {
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "####."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", ".###."],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#...."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", "###"],
    "C": [".####", "#....", "#....", "#....", "#....", ".####"],
}


def dont_panic(c):
    """DON'T PANIC in light green, rows 3-5, columns 11-65; the apostrophe rises into row 2."""
    col = 11
    for word_index, word in enumerate(("DON'T", "PANIC")):
        if word_index:
            col += 2  # three columns between the words, counting the letter gap
        for ch in word:
            if ch == "'":
                c.cell(2, col, "▄", 10)
                c.cell(3, col, "▀", 10)
                col += 2
                continue
            bitmap = LETTERS[ch]
            half_blocks(c, 3, col, bitmap, 10)
            col += len(bitmap[0]) + 1
    assert col - 2 == 65, col
    c.reserve(2, 10, 4, 57)


def slogan(c):
    c.box(7, 22, 9, 55, 13)
    c.text(8, 24, "After all, It's not That hard!", 15)


def mini_field(c):
    """A small playing field with four short trails, two obstacles, labels and pointers."""
    c.text(12, 7, "▄" * 25, 13)
    c.text(19, 7, "▀" * 25, 13)
    for r in range(13, 19):
        c.cell(r, 7, "█", 13)
        c.cell(r, 31, "█", 13)
    c.reserve(12, 7, 8, 25)
    # Trails: light blue, light cyan, light green, light red.
    c.text(14, 9, "██████", 9)
    c.text(15, 13, "██", 9)
    c.text(16, 13, "████", 9)
    c.text(13, 19, "██", 11)
    c.text(14, 19, "████", 11)
    c.text(18, 9, "████████", 10)
    c.text(17, 15, "██", 10)
    c.text(17, 21, "██████████", 12)
    c.text(16, 21, "██", 12)
    # Obstacles.
    c.text(13, 27, "▄▄", 14)
    c.text(14, 27, "▀▀", 14)
    c.text(15, 9, "▄▄", 14)
    c.text(16, 9, "▀▀", 14)
    # Score marks in the bottom edge.
    for col, colour in ((12, 1), (17, 4), (22, 3), (26, 2)):
        c.text(19, col, "▀▀", colour, overwrite=True)
    c.text(11, 13, "Playing Field", 15)
    c.text(12, 33, "Obstacle", 15)
    c.text(13, 32, "──┘", 15)
    c.text(16, 33, "Snake", 15)
    c.text(17, 32, "──┘", 15)
    c.text(20, 11, "└────────┬───────┘", 15)
    c.text(21, 18, "Score", 15)
    c.reserve(11, 6, 12, 37)


RULES = [
    (13, 48, "Use the arrow keys to move"),
    (14, 46, "your snake around the board."),
    (15, 48, "When a snake runs into a"),
    (16, 46, "wall, an obstacle, itself or"),
    (17, 46, "another snake, it dies. All"),
    (18, 46, "other snakes alive when it"),
    (19, 46, "dies get one point. A round"),
    (20, 46, "is over when only one snake"),
    (21, 46, "is alive. The winner is the"),
    (22, 46, "first snake to get 21 points."),
]


def rules_box(c):
    """The tab "Instructions" opening into the light blue box of rules."""
    c.text(10, 52, "╔" + "═" * 14 + "╗", 9)
    c.cell(11, 52, "║", 9)
    c.cell(11, 67, "║", 9)
    c.text(11, 54, "Instructions", 14)
    c.text(12, 44, "╔" + "═" * 7 + "╝" + " " * 14 + "╚" + "═" * 8 + "╗", 9)
    for r in range(13, 23):
        c.cell(r, 44, "║", 9)
        c.cell(r, 76, "║", 9)
    c.text(23, 44, "╚" + "═" * 31 + "╝", 9)
    c.reserve(10, 44, 14, 33)
    for row, col, s in RULES:
        c.text(row, col, s, 3)


def page_1():
    c = Canvas()
    red_frame(c)
    footer(c, 1, 2)
    dont_panic(c)
    slogan(c)
    mini_field(c)
    rules_box(c)
    c.stars(seed=41, count=46, crosses=3)
    return c


MENU_KEYS = [
    (4, "Up / Down Arrows", "Move Highlight Bar"),
    (5, "Enter, Right Arrow", "Accept Menu Choice"),
    (6, "Escape, Left Arrow", "Back Out One Level"),
    (7, "1st Letter of Choice", "Select That Choice"),
]


def key_grid(c, top, labels, player):
    """A 3 x 3 grid of dark grey single lines, six columns to a compartment."""
    c.text(top, 7, "┌" + "┬".join(["──────"] * 3) + "┐", 8)
    for i in range(3):
        text_row = top + 1 + 2 * i
        for k in range(4):
            c.cell(text_row, 7 + 7 * k, "│", 8)
        if i < 2:
            c.text(text_row + 1, 7, "├" + "┼".join(["──────"] * 3) + "┤", 8)
        for k, label in enumerate(labels[i]):
            if i == 1 and k == 1:
                c.text(text_row, 15, player, 14)
            else:
                c.text(text_row, 9 + 7 * k, label, 9)
    c.text(top + 6, 7, "└" + "┴".join(["──────"] * 3) + "┘", 8)
    c.reserve(top, 7, 7, 22)


NOTE = [
    (12, 43, "The default movement keys are"),
    (13, 41, "shown at the left. Make sure Num"),
    (14, 41, "Lock is off to use the eight-way"),
    (15, 41, "keypad. The keys can be configured"),
    (16, 41, "however you want with the Change"),
    (17, 41, "Controls option."),
    (18, 43, "To use the diagonal keys, you"),
    (19, 41, "must change the Allow Diagonals"),
    (20, 41, 'option to "Yes."'),
]


def note_box(c):
    c.box(11, 38, 23, 76, 13, style="hdouble")
    for row, col, s in NOTE:
        c.text(row, col, s, 3)
    line = "I hope you enjoy playing QUORX!!"
    c.text(22, 42, line, 11)
    start = 42 + line.index("QUORX")
    for i, colour in enumerate(TITLE_COLOURS):
        c.cell(22, start + i, "QUORX"[i], colour, overwrite=True)


def page_2():
    c = Canvas()
    red_frame(c)
    footer(c, 2, 2)
    c.text(2, 35, "Menu Keys", 14)
    c.text(3, 25, "─" * 29, 14)
    for row, key, action in MENU_KEYS:
        c.text(row, 18, key, 11)
        c.text(row, 40, "-", 10)
        c.text(row, 43, action, 12)
    c.reserve(2, 16, 7, 47)
    c.text(9, 3, "A mouse can be used for the Menus and Player 1's movements. L=Enter R=Escape", 3)
    c.reserve(8, 2, 3, 78)
    key_grid(c, 11, [("Home", "Up", "PgUp"), ("Left", "", "Rght"), ("End", "Down", "PgDn")],
             "Plyr 1")
    key_grid(c, 18, [("Q", "W", "E"), ("A", "", "D"), ("Z", "X", "C")], "Plyr 2")
    note_box(c)
    c.stars(seed=7, count=40, crosses=2)
    return c
