#pragma once
// The character generator of the VGA text mode: 256 glyphs of 8 x 16 pixels, one per CP437 code.
// The glyphs are written in vga_font.cpp as art, 16 rows of 8 '.' (off) or '#' (on) each, and
// packed into bytes when the program is compiled.
#include <array>
#include <cstdint>

namespace quorx::vga {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;

// One row of a glyph: bit 7 is the leftmost pixel, as in the VGA's font memory.
using Glyph = std::array<uint8_t, GLYPH_HEIGHT>;
using Font = std::array<Glyph, 256>;
using GlyphArt = std::array<const char*, GLYPH_HEIGHT>;

constexpr uint8_t packRow(const char* art) {
    uint8_t bits = 0;
    for (int x = 0; x < GLYPH_WIDTH; ++x)
        if (art[x] == '#') bits |= static_cast<uint8_t>(0x80 >> x);
    return bits;
}

constexpr Font packFont(const GlyphArt (&art)[256]) {
    Font font{};
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < GLYPH_HEIGHT; ++y) font[code][y] = packRow(art[code][y]);
    return font;
}

const Font& vgaFont();

}  // namespace quorx::vga
