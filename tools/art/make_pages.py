#!/usr/bin/env python3
"""Writes the instruction and information pictures as .art sources under src/screens/art/.

The .art files are the committed sources; run this again after changing a page here.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import information  # noqa: E402
import instructions  # noqa: E402

HEADER = """Made by tools/art/make_pages.py; edit there and run it again.
{what}"""


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    art = os.path.join(root, "src", "screens", "art")
    pages = [
        ("instructions_1", instructions.page_1(), "Instructions, page 1: the rules."),
        ("instructions_2", instructions.page_2(), "Instructions, page 2: menu and movement keys."),
    ]
    for number, (make, what) in enumerate(information.PAGES, start=1):
        pages.append((f"info_{number}", make(), f"Information, page {number}: {what}"))
    for name, make, what in information.OTHER_PAGES_6:
        pages.append((name, make(), f"Information, page 6: {what}"))
    for name, canvas, what in pages:
        canvas.write(os.path.join(art, f"{name}.art"), HEADER.format(what=what))


if __name__ == "__main__":
    main()
