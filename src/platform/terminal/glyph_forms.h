#pragma once
// How one cell of the text page is drawn on a terminal: the glyph's bytes in the character set
// the terminal shows, and the colours that show it. A block whose cell is all one colour (a full
// block, a half block or a shade in two equal colours) is drawn as a blank in that colour: no
// font then leaves seams between neighbouring blocks, and no character set needs the glyph.
#include <cstdint>
#include <span>
#include <string_view>

namespace quorx::terminal {

// The glyphs a terminal shows.
enum class GlyphSet {
    // Every CP437 glyph as UTF-8.
    UNICODE,
    // UTF-8, with stand-ins for the glyphs that the Linux console's usual fonts lack (▀ ▄ ▌ ▐
    // ▓). Full blocks stay glyphs there: the console's font draws them without seams, and its
    // backgrounds have no bright colours.
    LINUX_CONSOLE,
    // The Linux console with a font that has every glyph (FullCyrAsia): UTF-8, full blocks as
    // glyphs.
    LINUX_CONSOLE_FULL_FONT,
    // No UTF-8 (the locale's character set is another): ASCII and the VT100's line-drawing set
    // (DEC special graphics), which every terminal descended from it has.
    DEC_GRAPHICS,
    // ASCII alone: the Linux console without a UTF-8 locale. In its usual UTF-8 mode the console
    // ignores the line-drawing set.
    ASCII,
};

// One cell as drawn.
struct CellForm {
    // For a foreground that does not show (a blank): whatever the terminal has.
    static constexpr int ANY_COLOR = -2;

    std::string_view text;     // the glyph's bytes
    bool lineDrawing = false;  // text is a letter of the line-drawing set
    int foreground = 0;        // PC colour 0-15, or ANY_COLOR
    int background = 0;        // PC colour 0-15
};

// The form of a character in a text attribute (its blink bit ignored: the renderer shows blink).
CellForm cellForm(GlyphSet set, uint8_t character, uint8_t attribute);

// Whether a Linux console font with glyphs for these code points (its Unicode map) has every
// glyph that LINUX_CONSOLE draws a stand-in for.
bool fontNeedsNoStandIns(std::span<const char32_t> fontMap);

// Whether an ASCII byte shows the same in the line-drawing set. The VT100's set replaces only
// 0x5F-0x7E, but rxvt-unicode and st also draw A-G, + , - . and 0 there as arrows and blocks:
// only the blank is the same everywhere.
constexpr bool sameInLineDrawing(uint8_t ascii) {
    return ascii == ' ';
}

}  // namespace quorx::terminal
