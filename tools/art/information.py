"""The six information pages about the game, page 6 in one form for each front end."""

import textwrap

from artlib import TITLE_COLOURS, Canvas, footer, half_blocks

SNAKE_COLOURS = (9, 12, 11, 10)  # the snakes' colours at start-up

TITLE_LETTERS = {
    "Q": [".#####.", "#.....#", "#.....#", "#...#.#", "#....#.", ".####.#"],
    "U": ["#.....#", "#.....#", "#.....#", "#.....#", "#.....#", ".#####."],
    "O": [".#####.", "#.....#", "#.....#", "#.....#", "#.....#", ".#####."],
    "R": ["######.", "#.....#", "#.....#", "######.", "#....#.", "#.....#"],
    "X": ["#.....#", ".#...#.", "..#.#..", "..#.#..", ".#...#.", "#.....#"],
}


def paragraph(c, row, col, width, text, fg, bg=0):
    """Wraps text into lines of at most `width` columns; returns the row after the last."""
    for line in textwrap.wrap(text, width):
        c.text(row, col, line, fg, bg)
        row += 1
    return row


def centred(c, row, text, fg, left=1, right=80, bg=0):
    col = left + (right - left + 1 - len(text)) // 2
    c.text(row, col, text, fg, bg)


def heading(c, title, fg=14, rule=6):
    """A page title on row 2, underlined on row 3."""
    centred(c, 2, title, fg)
    centred(c, 3, "═" * (len(title) + 6), rule)


def titled_box(c, top, left, bottom, right, title, fg, title_fg=14, style="single"):
    c.box(top, left, bottom, right, fg, style=style)
    c.text(top, left + 2, f" {title} ", title_fg, overwrite=True)


def text_box(c, top, left, right, title, fg, text, text_fg):
    """A titled box just tall enough for the wrapped text; returns its bottom row."""
    lines = textwrap.wrap(text, right - left - 3)
    bottom = top + len(lines) + 1
    titled_box(c, top, left, bottom, right, title, fg)
    for i, line in enumerate(lines):
        c.text(top + 1 + i, left + 2, line, text_fg)
    return bottom


# --- page 1: what the game is -------------------------------------------------------------


def title_word(c, row, col):
    for letter, colour in zip("QUORX", TITLE_COLOURS):
        half_blocks(c, row, col, TITLE_LETTERS[letter], colour)
        col += 9


def arena(c, top, left, rows, cols, border=13):
    """A small walled field: `rows` x `cols` board cells of two columns each."""
    width = 2 * cols + 2
    c.text(top, left, "▄" * width, border)
    c.text(top + rows + 1, left, "▀" * width, border)
    for r in range(top + 1, top + rows + 1):
        c.cell(r, left, "█", border)
        c.cell(r, left + width - 1, "█", border)


def trail(c, top, left, path, colour):
    """Board cells (row, cell column) inside an arena at (top, left), drawn as "██"."""
    for r, k in path:
        c.text(top + r, left + 1 + 2 * (k - 1), "██", colour)


def line_path(start, moves):
    r, k = start
    cells = [(r, k)]
    for direction, n in moves:
        dr, dk = {"u": (-1, 0), "d": (1, 0), "l": (0, -1), "r": (0, 1)}[direction]
        for _ in range(n):
            r, k = r + dr, k + dk
            cells.append((r, k))
    return cells


def info_1():
    c = Canvas()
    footer(c, 1, 6)
    title_word(c, 2, 19)
    centred(c, 6, "four snakes  \u00b7  one small field  \u00b7  no way back", 7)
    titled_box(c, 7, 3, 23, 49, "What is QUORX?", 3)
    row = paragraph(c, 9, 6, 41,
                    "QUORX is an action game for one screen. Four snakes race across a "
                    "walled field, each leaving a solid trail. A snake that hits a "
                    "wall, an obstacle or any trail, its own too, is out of the "
                    "round.", 7)
    row = paragraph(c, row + 1, 6, 41,
                    "No snake can stop; all it can choose is where to turn. Fence the "
                    "others in, keep room for yourself and be the last one moving.", 15)
    paragraph(c, row + 1, 6, 41,
              "Up to two people share one keyboard; the computer steers the rest. "
              "With nobody playing, QUORX plays by itself.", 11)
    # A field in mid-round.
    top, left = 9, 52
    arena(c, top, left, 11, 12)
    trail(c, top, left, line_path((2, 2), [("r", 7), ("d", 3), ("l", 3)]), SNAKE_COLOURS[0])
    trail(c, top, left, line_path((10, 11), [("u", 4), ("l", 2), ("d", 2)]), SNAKE_COLOURS[1])
    trail(c, top, left, line_path((9, 2), [("u", 3), ("r", 4), ("d", 3)]), SNAKE_COLOURS[2])
    trail(c, top, left, line_path((2, 12), [("d", 2), ("l", 2), ("d", 1)]), SNAKE_COLOURS[3])
    c.text(top + 9, left + 1 + 2 * 3, "▄▄", 14)
    c.text(top + 10, left + 1 + 2 * 3, "▀▀", 14)
    c.reserve(top, left, 13, 26)
    centred(c, 22, "Who will be the last?", 15, left=52, right=77)
    return c


# --- page 2: rounds, matches and points ---------------------------------------------------


def info_2():
    c = Canvas()
    footer(c, 2, 6)
    heading(c, "Rounds, Matches and Points")
    # A crash: the red snake runs into the blue trail; the others score.
    top, left = 5, 4
    arena(c, top, left, 7, 12)
    trail(c, top, left, line_path((4, 1), [("r", 11)]), SNAKE_COLOURS[0])
    trail(c, top, left, line_path((1, 6), [("d", 2)]), SNAKE_COLOURS[1])
    c.text(top + 4, left + 1 + 2 * 5, "**", 15, overwrite=True)
    trail(c, top, left, line_path((7, 2), [("u", 1), ("r", 3)]), SNAKE_COLOURS[2])
    trail(c, top, left, line_path((7, 11), [("u", 1), ("l", 2)]), SNAKE_COLOURS[3])
    c.text(top + 1, left + 16, "CRASH!", 12)
    c.text(top + 7, left + 11, "+1", SNAKE_COLOURS[2])
    c.text(top + 5, left + 22, "+1", SNAKE_COLOURS[3])
    c.text(top + 3, left + 20, "+1", SNAKE_COLOURS[0])
    c.reserve(top, left, 9, 30)
    centred(c, 14, "one crash, a point for every", 7, left=3, right=32)
    centred(c, 15, "snake still alive", 7, left=3, right=32)

    bottom = text_box(c, 5, 37, 78, "A round", 3,
                      "All four snakes start at their places. At every step each living "
                      "snake moves on by one block. When a snake dies, every snake still "
                      "alive gets a point. The round ends when one snake or none is left.",
                      7)
    text_box(c, bottom + 1, 37, 78, "A match", 3,
             "Rounds follow each other and the scores carry on. After the round in which "
             "some snake passes 20 points, the highest score wins: 21 points are enough. "
             "Equal top scores are all announced.", 7)
    # The window that ends a match.
    c.box(17, 6, 21, 28, 9)
    c.text(19, 9, "██ Snake 2 wins !", SNAKE_COLOURS[1])
    # The score row as the game prints it: "██ ", then the number with its leading blank.
    c.text(22, 4, "The score row:", 15)
    col = 20
    for colour, score in zip(SNAKE_COLOURS, (18, 21, 9, 20)):
        c.text(22, col, "██", colour)
        c.text(22, col + 4, str(score), 15)
        col += 8
    c.text(22, 54, "\u2190 snake 2 has won", 14)
    centred(c, 23, "Escape or the right mouse button leaves a match at once.", 8)
    return c


# --- page 3: the options ------------------------------------------------------------------

OPTIONS = [
    ("Number of Players", "1 2 0",
     "How many people play. The computer steers the other snakes; with 0 it plays alone."),
    ("Allow Diagonals", "No Yes", "Eight ways to move instead of four."),
    ("Trails Disappear", "Yes No",
     "A dead snake's trail is wiped away, or it stays as a wall until the round ends."),
    ("Obstacles", "No Yes", "New blocks each round, yellow by default."),
    ("Max. Obstacles", "5 .. 25", "The most obstacles a round can have."),
    ("Speed", "5 levels", "From Suicidal to Boring; see the next page."),
    ("Colors", "16 / 8",
     "Snakes, border, obstacles and background, which shows 8: bright looks like dark."),
    ("Controls", "16 keys", "The eight movement keys of each player."),
]


def info_3():
    c = Canvas()
    footer(c, 3, 6)
    heading(c, "The Options")
    c.box(5, 3, 22, 78, 9, style="double")
    c.text(6, 5, "Option", 15)
    c.text(6, 24, "Values", 15)
    c.text(6, 34, "What it changes", 15)
    rule = "╟" + "─" * 74 + "╢"
    c.text(7, 3, rule, 9, overwrite=True)
    row = 8
    for name, values, what in OPTIONS:
        c.text(row, 5, name, 14)
        c.text(row, 24, values, 11)
        for line in textwrap.wrap(what, 43):
            c.text(row, 34, line, 7)
            row += 1
    c.text(row, 3, rule, 9, overwrite=True)
    paragraph(c, row + 1, 5, 72,
              "Every option takes effect at once and lasts until you quit. Each run "
              "starts from the same settings; nothing is written to disk.", 3)
    c.text(23, 5, "On the main menu:", 15)
    c.text(23, 24, "  Allow Diagonals - No   ", 7, 1)
    c.text(23, 51, "  Trails Disappear - Yes ", 14, 5)
    return c


# --- page 4: the speed levels -------------------------------------------------------------

# Name, seconds of the wait, and the steps a second that the wait gives on average on the PC's
# clock of 18.2 ticks a second (each step lasts whole ticks: 1, 2, 3, 5 or 7).
SPEEDS = [
    ("Suicidal", "0.04", 18.2, 12),
    ("Interesting", "0.06", 9.1, 14),
    ("Normal", "0.12", 6.1, 10),
    ("Easy", "0.22", 3.6, 11),
    ("Boring", "0.36", 2.6, 9),
]


def info_4():
    c = Canvas()
    footer(c, 4, 6)
    heading(c, "The Speed Levels")
    c.text(5, 5, "Level", 15)
    c.text(5, 19, "Wait", 15)
    c.text(5, 27, "Steps a second, on average", 15)
    for i, (name, wait, steps, colour) in enumerate(SPEEDS):
        row = 7 + 2 * i
        c.text(row, 3, f"{i + 1}", 8)
        c.text(row, 5, name, colour)
        c.text(row, 19, f"{wait} s", 7)
        bar = int(steps * 2.5)
        c.text(row, 27, "█" * bar, colour)
        c.text(row, 27 + bar, "▌" if steps * 2.5 - bar >= 0.5 else "", colour)
        c.text(row, 29 + bar, f"{steps:.1f}", 15)
    c.text(16, 27, "└" + "────┴" * 10 + "─", 8)
    for k in range(0, 11, 2):
        label = str(2 * k)
        c.text(17, 27 + 5 * k - (len(label) - 1), label, 8)
    text_box(c, 19, 3, 78, "Good to know", 3,
             "Every run starts at Normal. Waits count whole ticks of the PC's clock (about "
             "1/18 s), so the steps a second are averages. Once no person's snake is alive, "
             "or nobody plays, the round runs on at the Suicidal pace.", 7)
    return c


# --- page 5: how the computer snakes think ------------------------------------------------


def info_5():
    c = Canvas()
    footer(c, 5, 6)
    heading(c, "How the Computer Thinks")
    # A 5 x 5 patch of the field around a computer snake heading up; two columns a cell.
    top, left = 6, 6
    grid = [".....", ".RRR.", ".?@?.", "..#..", "..#.."]
    cells = {".": ("░░", 8), "#": ("██", 11), "@": ("▓▓", 11), "R": ("██", 12),
             "?": ("??", 14)}
    for r, line in enumerate(grid):
        for k, ch in enumerate(line):
            glyph, colour = cells[ch]
            c.text(top + 2 * r, left + 4 * k, glyph, colour)
    c.text(top + 3, left + 9, "\u2191", 15)
    c.reserve(top, left, 10, 20)
    c.text(17, 4, "▓▓ the head  ██ its trail", 11)
    c.text(18, 4, "██ another snake's trail", 12)
    c.text(19, 4, "?? free: it turns here", 14)

    titled_box(c, 5, 31, 23, 78, "One cell ahead", 3)
    row = paragraph(c, 7, 34, 42,
                    "A computer snake looks one cell ahead. About once in fifteen "
                    "steps it turns at random, but only into a free cell.", 7)
    row = paragraph(c, row + 1, 34, 42,
                    "When the cell in front is taken, it tries the four straight "
                    "neighbours in a shuffled order, then, with diagonals allowed, the "
                    "four diagonal ones. The first free cell wins.", 7)
    row = paragraph(c, row + 1, 34, 42,
                    "It crashes when walled in on every side, or when a snake that moves "
                    "before it in the same step takes the cell it chose.", 15)
    paragraph(c, row + 1, 34, 42, "It cannot foresee where you will turn.", 11)
    return c


# --- page 6: playing in the front end that runs -------------------------------------------
# Each front end has a page 6 of its own, in one frame: a sketch of where the game runs (rows
# 5-12, columns 3-24) over a caption, the notes on the right, the keys that can steer held alone
# and a blinking farewell.


def front_end_page(title, sketch, caption, notes):
    c = Canvas()
    footer(c, 6, 6)
    heading(c, title)
    sketch(c)
    c.text(13, 3, caption, 8)
    row = 5
    for name, lines in notes:
        c.text(row, 26, name, 14)
        for line in lines:
            c.text(row, 42, line, 7)
            row += 1
        row += 1
    assert row <= 25, row
    col = 4
    for key in ("Shift", "Ctrl", "Alt"):
        c.text(16, col, "┌" + "─" * len(key) + "┐", 7)
        c.text(17, col, "│", 7)
        c.text(17, col + 1, key, 15)
        c.text(17, col + 1 + len(key), "│", 7)
        c.text(18, col, "└" + "─" * len(key) + "┘", 7)
        col += len(key) + 3
    c.text(21, 5, "*  Have fun!  *", 13, blink=True)
    return c


def sketch_box(c, title, title_fg):
    """The outline every sketch is drawn in, its title on the top edge."""
    c.box(5, 3, 12, 24, 7, style="single")
    c.text(5, 5, title, title_fg, overwrite=True)


TERMINAL_NOTES = [
    ("Mouse", ["Left button = Enter, right = Escape.", "In a game it steers player 1."]),
    ("Keys", ["Player 1: arrows, Home, End, PgUp and", "PgDn; Q W E A D Z X C for player 2."]),
    ("Shift Ctrl Alt", ["Held alone they can steer, but only",
                        "where the terminal reports them."]),
    ("Window", ["Needs 80 x 25; bigger windows centre", "the page and smaller ones say so."]),
    ("Ctrl+Z", ["Puts the game aside; fg brings it", "back and redraws the screen."]),
    ("Ctrl+C", ["Ends the program and leaves the", "terminal as it was."]),
]


def terminal_sketch(c):
    """A terminal with the farewell's words above the prompt and a blinking cursor."""
    sketch_box(c, " \u25a0 \u25a0 \u25a0 ", 8)
    c.text(7, 5, "$ quorx", 10)
    c.text(8, 5, "Thank You For", 11)
    c.text(9, 5, "Playing", 11)
    c.text(10, 5, "$", 10)
    c.cell(10, 7, "█", 15, blink=True)


def info_6():
    return front_end_page("Playing in a Terminal", terminal_sketch, "  80 x 25, 16 colours",
                          TERMINAL_NOTES)


WINDOW_NOTES = [
    ("Mouse", ["Left button = Enter, right = Escape.", "In a game it steers player 1."]),
    ("Shift Ctrl Alt", ["The whole keyboard: held alone they",
                        "can steer, left and right Shift apart."]),
    ("Alt+Enter", ["Switches between the window and the", "whole screen."]),
    ("Size", ["The picture grows with the window", "and keeps its shape, black around it."]),
    ("Closing", ["Closing the window ends the game at", "once, as Ctrl+C does."]),
    ("After Quit", ["The farewell stays until a key, a", "click or closing the window."]),
]


def window_sketch(c):
    """A window of its own, its close box in red, a match going on inside."""
    sketch_box(c, " QUORX ", 15)
    c.text(5, 20, " x ", 12, overwrite=True)
    top, left = 6, 5
    arena(c, top, left, 4, 8)
    trail(c, top, left, line_path((2, 2), [("r", 2), ("u", 1)]), SNAKE_COLOURS[0])
    trail(c, top, left, line_path((3, 7), [("l", 1), ("u", 1)]), SNAKE_COLOURS[1])
    trail(c, top, left, line_path((4, 2), [("r", 2)]), SNAKE_COLOURS[2])
    trail(c, top, left, line_path((1, 7), [("l", 1)]), SNAKE_COLOURS[3])


def info_6_window():
    return front_end_page("Playing in a Window", window_sketch, "  720 x 400, VGA font",
                          WINDOW_NOTES)


PAGE_NOTES = [
    ("Mouse", ["Left button = Enter, right = Escape.", "Click the picture to steer player 1;",
               "Escape lets the pointer go."]),
    ("Shift Ctrl Alt", ["Held alone they can steer, left and", "right Shift apart."]),
    ("Browser keys", ["The browser's shortcuts with Ctrl", "still work; F11 is full screen."]),
    ("Size", ["The picture grows with the tab and", "keeps its shape, black around it."]),
    ("Closing", ["Closing or reloading the tab ends", "the game; nothing is kept."]),
    ("After Quit", ["The farewell stays; Play again under", "the picture starts a new game."]),
]


def page_sketch(c):
    """A browser tab at the page's address, the farewell on its canvas and Play again."""
    sketch_box(c, " QUORX ", 15)
    c.text(6, 5, "127.0.0.1:8000", 7)
    c.text(7, 3, "├" + "─" * 20 + "┤", 7, overwrite=True)
    c.text(8, 5, "Thank You For", 11)
    c.text(9, 5, "Playing", 11)
    c.text(11, 5, "Play again", 9)


def info_6_page():
    return front_end_page("Playing in a Browser", page_sketch, "  720 x 400, a canvas",
                          PAGE_NOTES)


PAGES = [
    (info_1, "what the game is."),
    (info_2, "rounds, matches and points."),
    (info_3, "the options."),
    (info_4, "the speed levels."),
    (info_5, "how the computer snakes think."),
    (info_6, "playing in a terminal."),
]

# The page 6 of the other front ends, shown instead of the terminal's one in PAGES.
OTHER_PAGES_6 = [
    ("info_6_window", info_6_window, "playing in a window."),
    ("info_6_page", info_6_page, "playing in a browser."),
]
