/*
 * Checks the mode chosen from the two environment values, then the SGR parameters built for each
 * mode. The tests over the sixteen colours walk the shared PC_COLOR_FACTS table, so the results
 * are compared with listed values and not with one another. Each loop sets SCOPED_TRACE, so a
 * failure names its row.
 */
#include "platform/terminal/colors.h"

#include <gtest/gtest.h>

#include "support/terminal_model.h"

namespace quorx::terminal {
namespace {

using test::PC_COLOR_FACTS;

struct DetectCase {
    const char* term;
    const char* colorterm;
    ColorMode expected;
};

TEST(DetectColorMode, FollowsWhatTheTerminalDeclares) {
    // The rows pin the order of the checks: a COLORTERM match wins even when TERM is null, and one
    // that is empty or says "yes" leaves the choice to TERM. "TrueColor" must match in spite of
    // its capitals, while the spelling "truecolour" must not.
    const DetectCase cases[] = {
        {"xterm-256color", "truecolor", ColorMode::TRUECOLOR},
        {"xterm-256color", "24bit", ColorMode::TRUECOLOR},
        {"xterm", "TrueColor", ColorMode::TRUECOLOR},
        {nullptr, "truecolor", ColorMode::TRUECOLOR},
        {"xterm-256color", nullptr, ColorMode::PALETTE_256},
        {"tmux-256color", "", ColorMode::PALETTE_256},
        {"screen-256color", "yes", ColorMode::PALETTE_256},
        {"xterm", nullptr, ColorMode::ANSI_16},
        {"linux", nullptr, ColorMode::ANSI_16},
        {"linux", "", ColorMode::ANSI_16},
        {nullptr, nullptr, ColorMode::ANSI_16},
        {"", nullptr, ColorMode::ANSI_16},
        {"vt100", "truecolour", ColorMode::ANSI_16},
    };
    for (const auto& c : cases) {
        // A null pointer must not reach the string concatenation, so an unset variable is printed
        // as "(unset)".
        SCOPED_TRACE(std::string("TERM=") + (c.term ? c.term : "(unset)") +
                     " COLORTERM=" + (c.colorterm ? c.colorterm : "(unset)"));
        EXPECT_EQ(detectColorMode(c.term, c.colorterm), c.expected);
    }
}

// Red is shifted down without a mask, so nothing may stand above bit 23. 0xAA5500 gives
// "170;85;0".
std::string rgbText(uint32_t rgb) {
    return std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
           std::to_string(rgb & 0xFF);
}

TEST(Colors, TrueColourSendsTheVgaValues) {
    for (const auto& f : PC_COLOR_FACTS) {
        SCOPED_TRACE(f.color);
        Rgb vga = vgaColor(f.color);
        // Packs the three bytes as 0xRRGGBB, the layout of the table's rgb field.
        EXPECT_EQ((uint32_t{vga.red} << 16) | (uint32_t{vga.green} << 8) | vga.blue, f.rgb);
        EXPECT_EQ(foregroundSgr(ColorMode::TRUECOLOR, f.color), "38;2;" + rgbText(f.rgb));
        EXPECT_EQ(backgroundSgr(ColorMode::TRUECOLOR, f.color), "48;2;" + rgbText(f.rgb));
    }
    EXPECT_EQ(foregroundSgr(ColorMode::TRUECOLOR, 6), "38;2;170;85;0");  // brown, not yellow
}

TEST(Colors, PaletteUsesTheNearestCubeOrGreyEntry) {
    for (const auto& f : PC_COLOR_FACTS) {
        SCOPED_TRACE(f.color);
        // The index is checked on its own first, which tells a wrong nearest-colour search from
        // wrong SGR text.
        EXPECT_EQ(nearestPaletteIndex(vgaColor(f.color)), f.paletteIndex);
        EXPECT_EQ(foregroundSgr(ColorMode::PALETTE_256, f.color),
                  "38;5;" + std::to_string(f.paletteIndex));
        EXPECT_EQ(backgroundSgr(ColorMode::PALETTE_256, f.color),
                  "48;5;" + std::to_string(f.paletteIndex));
    }
}

// The cube's index is 16 + 36r + 6g + b with levels 0-5: {95, 135, 175} is levels 1, 2, 3, so 16 +
// 36 + 12 + 3 = 67. The ramp starts at 8 and rises by 10: 118 is step 11, so 232 + 11 = 243.
TEST(Colors, NearestPaletteEntryOfOtherColours) {
    // Black, white and the primaries are also theme entries 0-15; the cube's copies are used.
    // Between two levels the nearer one wins; greys go to the ramp when it is closer.
    const std::pair<Rgb, int> cases[] = {
        {{0, 0, 0}, 16},   {{255, 255, 255}, 231}, {{128, 0, 0}, 88}, {{118, 118, 118}, 243},
        {{0, 0, 255}, 21}, {{238, 238, 238}, 255}, {{8, 8, 8}, 232},  {{95, 135, 175}, 67},
    };
    for (const auto& [rgb, index] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(nearestPaletteIndex(rgb), index);
    }
}

TEST(Colors, SixteenColourTerminalsGetTheAnsiCodes) {
    for (const auto& f : PC_COLOR_FACTS) {
        SCOPED_TRACE(f.color);
        EXPECT_EQ(foregroundSgr(ColorMode::ANSI_16, f.color), std::to_string(f.ansiForeground));
        EXPECT_EQ(backgroundSgr(ColorMode::ANSI_16, f.color), std::to_string(f.ansiBackground));
    }
}

}  // namespace
}  // namespace quorx::terminal
