/*
 * Turns the 16 PC text colours into the SGR parameters a terminal understands, in true colour, the
 * 256-colour palette or the 16 ANSI colours. detectColorMode picks the mode from the values of two
 * environment variables. foregroundSgr and backgroundSgr then return strings from a table that is
 * built whole on first use. The strings hold parameters only, so the caller supplies the escape
 * sequence around them.
 */
#include "platform/terminal/colors.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/terminal/ascii_text.h"

namespace quorx::terminal {
namespace {

// Indexed by PC colour number: bit 0 is blue, bit 1 green, bit 2 red and bit 3 bright. Colour 6
// breaks the pattern with half green, which makes it brown.
constexpr std::array<Rgb, PC_COLORS> VGA = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr std::array<int, 8> ANSI_OF_PC = {0, 4, 2, 6, 1, 5, 3, 7};

// The steps are uneven, 95 and then 40 each, so they are listed and not computed.
constexpr std::array<int, 6> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};
constexpr int CUBE_FIRST = 16;
constexpr int GREY_FIRST = 232;
constexpr int GREY_STEPS = 24;

// The squared distance is enough because results are only compared; its largest value, 195075,
// fits an int.
int distance(Rgb a, int r, int g, int b) {
    int dr = a.red - r, dg = a.green - g, db = a.blue - b;
    return dr * dr + dg * dg + db * db;
}

int pcIndex(int pcColor) {
    // Keeps the low four bits, so any int is a valid index: 0x1F gives 15.
    return pcColor & 0x0F;
}

std::string trueColorSgr(int base, int pcColor) {
    Rgb c = VGA[pcIndex(pcColor)];
    return std::to_string(base) + ";2;" + std::to_string(c.red) + ";" + std::to_string(c.green) +
           ";" + std::to_string(c.blue);
}

std::string paletteSgr(int base, int pcColor) {
    return std::to_string(base) + ";5;" +
           std::to_string(nearestPaletteIndex(VGA[pcIndex(pcColor)]));
}

// 30-37 / 40-47 for the dark colours, 90-97 / 100-107 for the bright ones.
std::string ansiSgr(int base, int pcColor) {
    int c = pcIndex(pcColor);
    // Light red, PC colour 12, has low bits 4, which is ANSI 1; with base 30 that makes 91.
    int code = ANSI_OF_PC[c & 7] + (c >= 8 ? base + 60 : base);
    return std::to_string(code);
}

std::string buildSgr(ColorMode mode, bool background, int pcColor) {
    switch (mode) {
        case ColorMode::TRUECOLOR:
            return trueColorSgr(background ? 48 : 38, pcColor);
        case ColorMode::PALETTE_256:
            return paletteSgr(background ? 48 : 38, pcColor);
        case ColorMode::ANSI_16:
            break;
    }
    // Outside the switch so that every path returns a string.
    return ansiSgr(background ? 40 : 30, pcColor);
}

using SgrTable = std::array<std::string, PC_COLORS>;

// [mode][foreground, background][colour], built once.
const std::array<std::array<SgrTable, 2>, 3>& sgrTables() {
    // The mode's numeric value is the first index, so the three enumerators must stay within 0 to
    // 2. Being static, the strings outlive every reference handed out.
    static const auto tables = [] {
        std::array<std::array<SgrTable, 2>, 3> t;
        for (auto mode : {ColorMode::TRUECOLOR, ColorMode::PALETTE_256, ColorMode::ANSI_16})
            for (int layer = 0; layer < 2; ++layer)
                for (int c = 0; c < PC_COLORS; ++c)
                    t[static_cast<int>(mode)][layer][c] = buildSgr(mode, layer == 1, c);
        return t;
    }();
    return tables;
}

}  // namespace

ColorMode detectColorMode(const char* term, const char* colorterm) {
    // COLORTERM is asked first and must match a whole word; TERM need only contain 256color, as
    // xterm-256color does. A null pointer counts as no match.
    if (colorterm != nullptr &&
        (equalsIgnoringCase(colorterm, "truecolor") || equalsIgnoringCase(colorterm, "24bit")))
        return ColorMode::TRUECOLOR;
    if (term != nullptr && std::string_view(term).find("256color") != std::string_view::npos)
        return ColorMode::PALETTE_256;
    return ColorMode::ANSI_16;
}

Rgb vgaColor(int pcColor) {
    return VGA[pcIndex(pcColor)];
}

// Searches the colour cube and the grey ramp, leaving out entries 0 to 15. A tie keeps the earlier
// index, so the cube wins over an equal grey. Light grey, 170 in each channel, is 5 from cube
// level 175 but 2 from grey level 168, so it gives 232 + 16 = 248.
int nearestPaletteIndex(Rgb color) {
    int best = CUBE_FIRST;
    int bestDistance = distance(color, 0, 0, 0);
    auto consider = [&](int index, int r, int g, int b) {
        int d = distance(color, r, g, b);
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                consider(CUBE_FIRST + 36 * r + 6 * g + b, CUBE_LEVELS[r], CUBE_LEVELS[g],
                         CUBE_LEVELS[b]);
    for (int n = 0; n < GREY_STEPS; ++n) {
        // The ramp runs from 8 to 238; black and white come from the cube.
        int level = 8 + 10 * n;
        consider(GREY_FIRST + n, level, level, level);
    }
    return best;
}

const std::string& foregroundSgr(ColorMode mode, int pcColor) {
    return sgrTables()[static_cast<int>(mode)][0][pcIndex(pcColor)];
}

const std::string& backgroundSgr(ColorMode mode, int pcColor) {
    return sgrTables()[static_cast<int>(mode)][1][pcIndex(pcColor)];
}

}  // namespace quorx::terminal
