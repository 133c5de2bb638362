/*
 * Checks the CP437 table in both directions: bytes to their UTF-8 glyphs, and UTF-8 text back to
 * bytes or to no value.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace quorx {
namespace {

TEST(Cp437, GlyphsOfControlCodesAndBlanks) {
    EXPECT_EQ(cp437Utf8(0x18), "↑");
    EXPECT_EQ(cp437Utf8(0x19), "↓");
    EXPECT_EQ(cp437Utf8(0x7F), "⌂");
    EXPECT_EQ(cp437Utf8(0xDB), "█");
    EXPECT_EQ(cp437Utf8(0x00), " ");
    EXPECT_EQ(cp437Utf8(0xFF), " ");
}

TEST(Cp437, RoundTripsEveryByteButTheBlanks) {
    // 0 and 255 both show as blanks, so their text need not lead back to the same byte.
    for (int b = 1; b < 255; ++b) {
        auto back = fromUtf8(cp437Utf8(static_cast<uint8_t>(b)));
        ASSERT_TRUE(back.has_value()) << b;
        // Without the cast, a signed char holding 0xDB would compare as -37.
        ASSERT_EQ(static_cast<uint8_t>((*back)[0]), b);
    }
}

TEST(Cp437, ProgramTextsInUtf8BecomeCp437) {
    EXPECT_EQ(cp437("┌─┐"), "\xDA\xC4\xBF");
    EXPECT_EQ(cp437("██ Snake"), "\xDB\xDB Snake");
    EXPECT_FALSE(fromUtf8("\xE2\x94").has_value());  // cut short
    EXPECT_FALSE(fromUtf8("€").has_value());         // not in the code page
}

}  // namespace
}  // namespace quorx
