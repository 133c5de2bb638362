#include "platform/terminal/glyph_forms.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "platform/cp437.h"

namespace quorx::terminal {
namespace {

// The nearest plain ASCII form of every CP437 glyph, 16 to a row: letters without their
// accents, arrows and triangles as ^ v < >, box lines as | - = +, shades as : and #, the half
// blocks as " (upper) and _ (lower), the full block as # (drawn as a coloured blank instead).
constexpr std::string_view PLAIN_FORMS =
    " oo****o#o#oodd*"  // 00-0F  NUL ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    "><|!PS=|^v><L-^v"  // 10-1F  ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼
    // 20-7F: ASCII itself, and ⌂ (7F) as ^
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"   // 80-8F  Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"   // 90-9F  É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--//!<>"   // A0-AF  á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    ":##|++++++|+++++"   // B0-BF  ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++=++"   // C0-CF  └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#_##\""  // D0-DF  ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "aBrnEoutOOOd8oen"   // E0-EF  α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><()/~o..vn2# ";  // F0-FF  ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ NBSP
static_assert(PLAIN_FORMS.size() == 256);

// Where the line-drawing set has the glyph or a nearer form than ASCII: its letter there. The
// set has single lines only, so double and mixed lines take the single line of the same shape;
// its one shade (a) stands for ▒ ▓ ▌ ▐. Its top and bottom scan lines (o, s) would be the
// nearest ▀ and ▄, but xterm with an Xft font draws no scan line, and pictures and headings
// of half blocks fell apart: those are drawn in ASCII (see cellForm).
constexpr std::pair<uint8_t, char> LINE_DRAWING_FORMS[] = {
    {0x04, '`'}, {0x07, '~'}, {0x1C, 'm'}, {0x9C, '}'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xB3, 'x'},
    {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'}, {0xBA, 'x'},
    {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xC1, 'v'},
    {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'}, {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'}, {0xC8, 'm'},
    {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'}, {0xCF, 'v'},
    {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'}, {0xD6, 'l'},
    {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'}, {0xDA, 'l'}, {0xDD, 'a'}, {0xDE, 'a'}, {0xE3, '{'},
    {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xF8, 'f'}, {0xF9, '~'}, {0xFA, '~'},
};

// The glyphs that the Linux console's usual fonts lack (Lat15, Lat2, Terminus, VGA, Uni1-3),
// drawn with what all of them have.
constexpr std::pair<uint8_t, std::string_view> LINUX_CONSOLE_FORMS[] = {
    {0xDF, "\""},      // ▀
    {0xDC, "_"},       // ▄
    {0xDD, "\u2592"},  // ▌ as ▒
    {0xDE, "\u2592"},  // ▐ as ▒
    {0xB2, "\u2592"},  // ▓ as ▒
};

// ▄ ▌ ▐ ▀ and ░ ▒ ▓ are two runs of CP437.
constexpr uint8_t HALF_BLOCK_LOWER = 0xDC;
constexpr uint8_t HALF_BLOCK_UPPER = 0xDF;
constexpr uint8_t SHADE_LIGHT = 0xB0;
constexpr uint8_t SHADE_DARK = 0xB2;

const std::array<char, 256>& lineDrawingLetters() {
    static const auto letters = [] {
        std::array<char, 256> table{};
        for (const auto& [character, letter] : LINE_DRAWING_FORMS) table[character] = letter;
        return table;
    }();
    return letters;
}

// A glyph of two parts, ink and background: in two equal colours it is a blank of that colour.
bool isBlockOfTwoParts(uint8_t character) {
    return (character >= SHADE_LIGHT && character <= SHADE_DARK) ||
           (character >= HALF_BLOCK_LOWER && character <= HALF_BLOCK_UPPER);
}

std::string_view plainForm(uint8_t character) {
    return PLAIN_FORMS.substr(character, 1);
}

std::string_view linuxConsoleForm(uint8_t character) {
    for (const auto& [lacking, form] : LINUX_CONSOLE_FORMS)
        if (lacking == character) return form;
    return cp437Utf8(character);
}

bool blocksAsGlyphs(GlyphSet set) {
    return set == GlyphSet::LINUX_CONSOLE || set == GlyphSet::LINUX_CONSOLE_FULL_FONT;
}

}  // namespace

bool fontNeedsNoStandIns(std::span<const char32_t> fontMap) {
    return std::all_of(
        std::begin(LINUX_CONSOLE_FORMS), std::end(LINUX_CONSOLE_FORMS), [&](const auto& standIn) {
            return std::any_of(fontMap.begin(), fontMap.end(),
                               [&](char32_t c) { return unicodeToCp437(c) == standIn.first; });
        });
}

CellForm cellForm(GlyphSet set, uint8_t character, uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const bool fullBlock = character == FULL_BLOCK && !blocksAsGlyphs(set);
    if (fullBlock || (character == FULL_BLOCK && foreground == background))
        return {" ", false, CellForm::ANY_COLOR, foreground};
    if (isBlockOfTwoParts(character) && foreground == background)
        return {" ", false, CellForm::ANY_COLOR, background};
    switch (set) {
        case GlyphSet::UNICODE:
        case GlyphSet::LINUX_CONSOLE_FULL_FONT:
            break;
        case GlyphSet::LINUX_CONSOLE:
            return {linuxConsoleForm(character), false, foreground, background};
        case GlyphSet::DEC_GRAPHICS:
            // Half blocks in ASCII: ▀ as a blank in its ink, ▄ as its ink's bottom line (_),
            // so that a heading of half blocks keeps the shapes of its letters.
            if (character == HALF_BLOCK_UPPER) return {" ", false, CellForm::ANY_COLOR, foreground};
            if (character == HALF_BLOCK_LOWER) return {"_", false, foreground, background};
            if (const char& letter = lineDrawingLetters()[character]; letter != 0)
                return {std::string_view(&letter, 1), true, foreground, background};
            return {plainForm(character), false, foreground, background};
        case GlyphSet::ASCII:
            return {plainForm(character), false, foreground, background};
    }
    return {cp437Utf8(character), false, foreground, background};
}

}  // namespace quorx::terminal
