/*
 * Checks cellForm, which turns a CP437 byte and a PC attribute into the text, line-drawing flag
 * and colours to send to a terminal with a given glyph set. A table pins chosen glyphs with exact
 * results, and sweeps over byte values then hold the sets to general rules, so a changed mapping
 * may need a new row while the sweeps should still pass. The last test covers fontNeedsNoStandIns,
 * which tells from a console font's characters whether the substitutes for its missing glyphs can
 * be left out.
 */
#include "platform/terminal/glyph_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace quorx::terminal {
namespace {

// Expected as the foreground wherever the text is a space: a blank shows no ink, so its foreground
// is left open.
constexpr int ANY = CellForm::ANY_COLOR;
constexpr GlyphSet ALL_SETS[] = {GlyphSet::UNICODE, GlyphSet::LINUX_CONSOLE, GlyphSet::DEC_GRAPHICS,
                                 GlyphSet::ASCII};

// The set, glyph and attribute go into cellForm; the fields after them are what must come out.
struct FormCase {
    const char* what;
    GlyphSet set;
    const char* glyph;  // the CP437 glyph, as UTF-8
    // The low four bits are the ink and the bits above them the background, so 0x4E is 14 on 4.
    uint8_t attribute;
    const char* text;
    bool lineDrawing;
    int foreground, background;
};

TEST(CellForm, EachGlyphInEachSet) {
    using enum GlyphSet;
    // Where a blank stands for a block, the ink has to move into the background: █ with 0x0C
    // becomes a space on 12. With line drawing, ▀ in 0x19 likewise becomes a space on 9 and its
    // background 1 is lost, while ▄ in 0x49 becomes "_" and keeps 9 on 4.
    const FormCase cases[] = {
        {"a letter", UNICODE, "a", 0x1E, "a", false, 14, 1},
        {"a line", UNICODE, "═", 0x17, "═", false, 7, 1},
        {"full block: a blank in its colour", UNICODE, "█", 0x0C, " ", false, ANY, 12},
        {"half block", UNICODE, "▀", 0x4E, "▀", false, 14, 4},
        {"half block in one colour", UNICODE, "▄", 0x44, " ", false, ANY, 4},
        {"shade in one colour", UNICODE, "▓", 0x22, " ", false, ANY, 2},
        {"blink bit ignored", UNICODE, "█", 0x8A, " ", false, ANY, 10},

        {"console: full block stays a glyph", LINUX_CONSOLE, "█", 0x0C, "█", false, 12, 0},
        {"console: full block in one colour", LINUX_CONSOLE, "█", 0x33, " ", false, ANY, 3},
        {"console: upper half", LINUX_CONSOLE, "▀", 0x0D, "\"", false, 13, 0},
        {"console: lower half", LINUX_CONSOLE, "▄", 0x0D, "_", false, 13, 0},
        {"console: left half", LINUX_CONSOLE, "▌", 0x0A, "▒", false, 10, 0},
        {"console: dark shade", LINUX_CONSOLE, "▓", 0x0A, "▒", false, 10, 0},
        {"console: what its fonts have", LINUX_CONSOLE, "░", 0x0A, "░", false, 10, 0},
        {"console: lines", LINUX_CONSOLE, "╔", 0x07, "╔", false, 7, 0},
        {"full font: full block", LINUX_CONSOLE_FULL_FONT, "█", 0x0C, "█", false, 12, 0},
        {"full font: upper half", LINUX_CONSOLE_FULL_FONT, "▀", 0x0D, "▀", false, 13, 0},
        {"full font: dark shade", LINUX_CONSOLE_FULL_FONT, "▓", 0x0A, "▓", false, 10, 0},

        {"line-drawing: single line", DEC_GRAPHICS, "─", 0x07, "q", true, 7, 0},
        {"line-drawing: double line", DEC_GRAPHICS, "║", 0x07, "x", true, 7, 0},
        {"line-drawing: double corner", DEC_GRAPHICS, "╔", 0x07, "l", true, 7, 0},
        {"line-drawing: mixed tee", DEC_GRAPHICS, "╟", 0x07, "t", true, 7, 0},
        {"line-drawing: cross", DEC_GRAPHICS, "┼", 0x07, "n", true, 7, 0},
        {"line-drawing: full block", DEC_GRAPHICS, "█", 0x09, " ", false, ANY, 9},
        {"line-drawing: upper half as its ink", DEC_GRAPHICS, "▀", 0x19, " ", false, ANY, 9},
        {"line-drawing: lower half as its ink's bottom", DEC_GRAPHICS, "▄", 0x49, "_", false, 9, 4},
        {"line-drawing: bar end", DEC_GRAPHICS, "▌", 0x0B, "a", true, 11, 0},
        {"line-drawing: light shade", DEC_GRAPHICS, "░", 0x0B, ":", false, 11, 0},
        {"line-drawing: degree", DEC_GRAPHICS, "°", 0x0F, "f", true, 15, 0},
        {"line-drawing: middle dot", DEC_GRAPHICS, "·", 0x07, "~", true, 7, 0},
        {"line-drawing: accent dropped", DEC_GRAPHICS, "é", 0x07, "e", false, 7, 0},
        {"line-drawing: arrow", DEC_GRAPHICS, "↑", 0x07, "^", false, 7, 0},
        {"line-drawing: square", DEC_GRAPHICS, "■", 0x07, "#", false, 7, 0},

        {"ASCII: single line", ASCII, "─", 0x07, "-", false, 7, 0},
        {"ASCII: double line", ASCII, "═", 0x07, "=", false, 7, 0},
        {"ASCII: vertical line", ASCII, "║", 0x07, "|", false, 7, 0},
        {"ASCII: corner", ASCII, "┘", 0x07, "+", false, 7, 0},
        {"ASCII: full block", ASCII, "█", 0x09, " ", false, ANY, 9},
        {"ASCII: upper half", ASCII, "▀", 0x09, "\"", false, 9, 0},
        {"ASCII: dark shade", ASCII, "▓", 0x09, "#", false, 9, 0},
        {"ASCII: degree", ASCII, "°", 0x07, "o", false, 7, 0},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The glyph is one character, so its CP437 string is one byte. The cast keeps bytes from
        // 0x80 up, such as 0xDB for █, positive where char is signed.
        const CellForm form = cellForm(c.set, static_cast<uint8_t>(cp437(c.glyph)[0]), c.attribute);
        EXPECT_EQ(form.text, c.text);
        EXPECT_EQ(form.lineDrawing, c.lineDrawing);
        EXPECT_EQ(form.foreground, c.foreground);
        EXPECT_EQ(form.background, c.background);
    }
}

TEST(CellForm, WithoutUtf8EveryGlyphIsOneAsciiByte) {
    for (GlyphSet set : {GlyphSet::DEC_GRAPHICS, GlyphSet::ASCII}) {
        for (int c = 0; c < 256; ++c) {
            SCOPED_TRACE(testing::Message() << "byte " << c << " set " << static_cast<int>(set));
            const CellForm form = cellForm(set, static_cast<uint8_t>(c), 0x07);
            // An assertion and not an expectation, because an empty text would have no first byte
            // to read below.
            ASSERT_EQ(form.text.size(), 1u);
            const auto b = static_cast<uint8_t>(form.text[0]);
            // Printable bytes only: a terminal would act on a control byte instead of drawing it.
            EXPECT_GE(b, 0x20);
            EXPECT_LT(b, 0x7F);
            // The line-drawing set's own letters are 0x5F-0x7E; what else a terminal draws there
            // differs (rxvt-unicode and st: arrows and blocks for A-G, + , - . 0).
            if (form.lineDrawing) {
                EXPECT_GE(b, 0x5F);
                EXPECT_LE(b, 0x7E);
            }
            // Among the bytes these forms yield, only a space may count as looking the same in
            // both character sets; a "q" is a letter in one and a line in the other.
            EXPECT_EQ(sameInLineDrawing(b), b == ' ');
        }
    }
}

// The flag matters as much as the text: "q" with line drawing on would show as ─. The range stops
// before 0x7F, where CP437 has a glyph of its own and not an ASCII character.
TEST(CellForm, PlainAsciiIsItselfInEverySet) {
    for (GlyphSet set : ALL_SETS)
        for (int c = 0x21; c < 0x7F; ++c) {
            const CellForm form = cellForm(set, static_cast<uint8_t>(c), 0x07);
            EXPECT_EQ(form.text, std::string(1, static_cast<char>(c))) << c;
            EXPECT_FALSE(form.lineDrawing) << c;
        }
}

// The Linux console's fonts lack these five; every other glyph goes as in UTF-8.
TEST(CellForm, TheLinuxConsoleDiffersOnlyInWhatItsFontsLack) {
    // One CP437 byte for each glyph, so finding a single byte in the string is a membership test.
    const std::string lacking = cp437("▀▄▌▐▓");
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<uint8_t>(c);
        // Ink and background must differ here: in one colour even █ would come out as a space and
        // fail the comparison below.
        const CellForm console = cellForm(GlyphSet::LINUX_CONSOLE, byte, 0x07);
        if (lacking.find(static_cast<char>(byte)) != std::string::npos) {
            EXPECT_NE(console.text, cp437Utf8(byte)) << c;
            EXPECT_EQ(lacking.find(static_cast<char>(fromUtf8(std::string(console.text))->at(0))),
                      std::string::npos)
                << c << ": a stand-in the fonts lack too";
        } else {
            // Compared with the plain UTF-8 text and not with the UNICODE form, which sends █ as a
            // coloured blank where the console keeps the glyph.
            EXPECT_EQ(console.text, cp437Utf8(byte)) << c;
        }
    }
}

// A console font's Unicode map: the stand-ins go only where one of their five glyphs is missing.
TEST(CellForm, AConsoleFontWithEveryGlyphNeedsNoStandIns) {
    const std::u32string usual = U"ABC░▒█─│═║┌┐";  // as Lat15-Fixed16
    const std::u32string full = usual + U"▀▄▌▐▓";  // as FullCyrAsia-Fixed16
    EXPECT_FALSE(fontNeedsNoStandIns(usual));
    EXPECT_TRUE(fontNeedsNoStandIns(full));
    EXPECT_FALSE(fontNeedsNoStandIns(usual + U"▀▄▌▐"));  // no ▓
    EXPECT_FALSE(fontNeedsNoStandIns(U""));
}

}  // namespace
}  // namespace quorx::terminal
