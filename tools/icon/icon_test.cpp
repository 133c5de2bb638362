#include "icon/icon.h"

#include <gtest/gtest.h>

#include "encoder/catalogue.h"
#include "platform/vga/vga_palette.h"

namespace quorx::icon {
namespace {

encoder::Title artTitle() {
    return encoder::loadTitle(QUORX_ART_DIRECTORY);
}

uint32_t at(const RgbaImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

uint32_t opaque(int color) {
    return vga::VGA_RGB[static_cast<std::size_t>(color)] << 8 | 0xFF;
}

TEST(Icon, LettersInTheirColoursOnBlackWithClearCorners) {
    const encoder::Title title = artTitle();
    // Stops here on any other count, because the arrays below hold exactly five positions.
    ASSERT_EQ(title.letters.size(), 5u);
    const RgbaImage icon = titleIcon(title, 32);
    ASSERT_EQ(icon.width, 32);
    // Every letter's first block, where the layout puts it: Q U O from (2, 4), R X from (7, 18),
    // letters 10 units apart; a block's cell row is two units.
    const int lefts[5] = {2, 12, 22, 7, 17};
    const int tops[5] = {4, 4, 4, 18, 18};
    for (std::size_t i = 0; i < 5; ++i) {
        const encoder::Letter& letter = title.letters[i];
        const encoder::Block first = letter.blocks.front();
        const int x = lefts[i] + first.column, y = tops[i] + 2 * first.row;
        // d walks the block's 2 x 2 units: the remainder gives the column, the quotient the row.
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(at(icon, x + d % 2, y + d / 2), opaque(letter.color)) << letter.name;
    }
    EXPECT_EQ(at(icon, 16, 16), opaque(0));  // between the lines
    EXPECT_EQ(at(icon, 0, 0) & 0xFF, 0u);    // the corners are clear
    EXPECT_EQ(at(icon, 31, 31) & 0xFF, 0u);
    // Column 3 is the first past the corner's band, so the edge is filled from there.
    EXPECT_EQ(at(icon, 3, 0), opaque(0));
    EXPECT_EQ(at(icon, 0, 16), opaque(0));
}

TEST(Icon, LargerSizesAreWholeMultiplesOfTheSmallest) {
    const encoder::Title title = artTitle();
    const RgbaImage small = titleIcon(title, 32);
    for (int size : {64, 128, 256}) {
        const RgbaImage big = titleIcon(title, size);
        const int unit = size / 32;
        // Steps of 7 and 5 share no factor with the units 2, 4 and 8, so the samples fall at
        // varying places inside the scaled squares.
        for (int y = 0; y < size; y += 7)
            for (int x = 0; x < size; x += 5)
                ASSERT_EQ(at(big, x, y), at(small, x / unit, y / unit)) << size;
    }
    EXPECT_THROW(titleIcon(title, 48), std::invalid_argument);
}

// What a system that cuts the icon to its shape needs: the square filled to its edges, and
// every letter's pixel inside the circle of 40 % of the side round the centre, the part that any
// mask keeps.
TEST(Icon, TheMaskableIconFillsItsSquareAndKeepsTheLettersInTheSafeCircle) {
    const encoder::Title title = artTitle();
    const int size = 4 * MASKABLE_GRID;
    const RgbaImage icon = maskableIcon(title, size);
    ASSERT_EQ(icon.width, size);
    const double centre = size / 2.0, safe = 0.4 * size;
    int letterPixels = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t pixel = at(icon, x, y);
            ASSERT_EQ(pixel & 0xFF, 0xFFu) << "clear at " << x << ", " << y;
            if (pixel == opaque(0)) continue;
            ++letterPixels;
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            ASSERT_LE(dx * dx + dy * dy, safe * safe)
                << "outside the safe circle at " << x << ", " << y;
        }
    }
    // Each letter's blocks as in the plain icon, four pixels a unit here as there at 128.
    const RgbaImage plain = titleIcon(title, 128);
    int plainLetterPixels = 0;
    for (uint32_t pixel : plain.pixels)
        plainLetterPixels += (pixel & 0xFF) != 0 && pixel != opaque(0);
    EXPECT_EQ(letterPixels, plainLetterPixels);
    EXPECT_THROW(maskableIcon(title, 64), std::invalid_argument);
}

}  // namespace
}  // namespace quorx::icon
