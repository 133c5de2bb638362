#!/usr/bin/env python3
"""Writes src/platform/vga/vga_font.cpp: the 8 x 16 glyphs of all 256 CP437 codes as art text.

The glyphs are those of the VGA-style console fonts of Debian's console-setup-linux package,
drawn from u_vga16.bdf (Copyright (c) 2000, 2001 Dmitry Bolkhovityanov, under the X11/MIT
licence quoted in /usr/share/doc/console-setup-linux/copyright.fonts.gz). A font file is looked
up by Unicode through its Unicode table; the CP437 code points come from src/platform/cp437.cpp.
Run it again (with console-setup-linux installed) only to rebuild the file from the fonts;
the written file is the committed source and may also be edited by hand.
"""

import gzip
import os
import re
import struct
import sys

FONTS = "/usr/share/consolefonts"
# Looked through in this order; the first file that has a glyph gives it. FullGreek has all of
# CP437 but four accented letters and the two pointers, which the others have.
FONT_FILES = ["FullGreek-VGA16.psf.gz", "Uni2-VGA16.psf.gz", "Lat15-VGA16.psf.gz"]
# Code points to try when a font lacks the CP437 one: the same glyph under another name.
ALTERNATES = {0x25BA: [0x25B6], 0x25C4: [0x25C0]}
BLANK_CODES = (0x00, 0x20, 0xFF)
# Glyphs set here rather than taken from the fonts. The fonts' lower half block starts a row
# below where their upper half block ends; the VGA's own starts at row 7, so that the two halves
# stacked make the full block (the program's pictures draw with half blocks).
FIXED = {0xDC: bytes([0x00] * 7 + [0xFF] * 9)}


def load_psf(path):
    """(glyphs, table): the glyph bitmaps and the first glyph of each code point."""
    data = gzip.open(path).read()
    if data[:4] == b"\x72\xb5\x4a\x86":
        _, header, _, count, size, height, width = struct.unpack("<7I", data[4:32])
        assert (width, height) == (8, 16), path
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        table, pos = {}, header + count * size
        for index in range(count):
            end = data.index(b"\xff", pos)
            for ch in data[pos:end].split(b"\xfe")[0].decode("utf-8"):
                table.setdefault(ord(ch), index)
            pos = end + 1
        return glyphs, table
    assert data[:2] == b"\x36\x04", path
    mode, size = data[2], data[3]
    assert size == 16, path
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * size:4 + (i + 1) * size] for i in range(count)]
    table, pos = {}, 4 + count * size
    for index in range(count):
        in_sequence = False
        while True:
            (unit,) = struct.unpack("<H", data[pos:pos + 2])
            pos += 2
            if unit == 0xFFFF:
                break
            if unit == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                table.setdefault(unit, index)
    return glyphs, table


def cp437_code_points(root):
    source = open(os.path.join(root, "src", "platform", "cp437.cpp")).read()
    body = re.search(r"GLYPHS = \{(.*?)\};", source, re.S).group(1)
    points = [int(x, 16) for x in re.findall(r"0x([0-9A-Fa-f]+)", body)]
    assert len(points) == 256
    return points


def find_glyph(fonts, point):
    for name, (glyphs, table) in fonts:
        for candidate in [point] + ALTERNATES.get(point, []):
            if candidate in table:
                return name, glyphs[table[candidate]]
    return None, None


def art(bitmap):
    return ['"' + "".join("#" if row & (0x80 >> x) else "." for x in range(8)) + '"'
            for row in bitmap]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    fonts = [(name, load_psf(os.path.join(FONTS, name))) for name in FONT_FILES]
    points = cp437_code_points(root)
    out = [HEADER]
    for code, point in enumerate(points):
        if code in BLANK_CODES:
            bitmap = bytes(16)
            origin = "blank"
        elif code in FIXED:
            bitmap = FIXED[code]
            origin = "set in make_vga_font.py"
        else:
            origin, bitmap = find_glyph(fonts, point)
            if bitmap is None:
                sys.exit(f"no glyph for CP437 0x{code:02X} (U+{point:04X})")
        rows = art(bitmap)
        out.append(f"    // 0x{code:02X} U+{point:04X} ({origin})")
        out.append("    {" + rows[0] + ",")
        out.extend("     " + row + "," for row in rows[1:-1])
        out.append("     " + rows[-1] + "},")
    out.append(FOOTER)
    path = os.path.join(root, "src", "platform", "vga", "vga_font.cpp")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


HEADER = """\
// Made by tools/font/make_vga_font.py from Debian's console-setup-linux VGA fonts; the art below
// is the source and may be edited by hand.
//
// The glyphs come from u_vga16.bdf:
//   Copyright (c) 2000, 2001 by Dmitry Bolkhovityanov. All Rights Reserved.
//   Permission is hereby granted, free of charge, to any person obtaining a copy of this software
//   and associated documentation files (the "Software"), to deal in the Software without
//   restriction, including without limitation the rights to use, copy, modify, merge, publish,
//   distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the
//   Software is furnished to do so, subject to the following conditions:
//   The above copyright notice and this permission notice shall be included in all copies or
//   substantial portions of the Software.
//   THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED,
//   INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR
//   PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE XFREE86 PROJECT BE LIABLE FOR ANY CLAIM,
//   DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING
//   FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.
//   Except as contained in this notice, the name of the XFree86 Project shall not be used in
//   advertising or otherwise to promote the sale, use or other dealings in this Software without
//   prior written authorization from the XFree86 Project.
#include "platform/vga/vga_font.h"

namespace quorx::vga {
namespace {

// clang-format off
constexpr GlyphArt ART[256] = {"""

FOOTER = """\
};
// clang-format on

constexpr Font FONT = packFont(ART);

}  // namespace

const Font& vgaFont() {
    return FONT;
}

}  // namespace quorx::vga"""

if __name__ == "__main__":
    main()
