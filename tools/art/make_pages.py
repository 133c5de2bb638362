#!/usr/bin/env python3
"""Writes the instruction and information pictures as .art sources into a folder.

Usage: make_pages.py OUTPUT_FOLDER

The .art files in src/screens/art/ are the committed sources: after changing a page here, run
`make_pages.py src/screens/art` and commit what changed. A test (art.pages) fails while a
committed picture differs from what this writes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import information  # noqa: E402
import instructions  # noqa: E402

HEADER = """Made by tools/art/make_pages.py; edit there and run it again.
{what}"""


def pages():
    """Every page this makes: its file name (without .art), its canvas and what it is."""
    made = [
        ("instructions_1", instructions.page_1(), "Instructions, page 1: the rules."),
        ("instructions_2", instructions.page_2(), "Instructions, page 2: menu and movement keys."),
    ]
    for number, (make, what) in enumerate(information.PAGES, start=1):
        made.append((f"info_{number}", make(), f"Information, page {number}: {what}"))
    for name, make, what in information.OTHER_PAGES_6:
        made.append((name, make(), f"Information, page 6: {what}"))
    return made


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    output = sys.argv[1]
    if not os.path.isdir(output):
        sys.exit(f"make_pages.py: {output} is not a folder")
    for name, canvas, what in pages():
        canvas.write(os.path.join(output, f"{name}.art"), HEADER.format(what=what))
        print(f"{name}.art")


if __name__ == "__main__":
    main()
