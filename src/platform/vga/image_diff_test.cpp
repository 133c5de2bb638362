/*
 * Changes chosen pixels in a copy of a one-colour image and compares the rectangles changedCells
 * reports. The function enclosing is checked on pairs of rectangles alone. Pixels count from 0 but
 * cell counts from 1, and the literal sizes assume cells of 9 x 16 pixels.
 */
#include "platform/vga/image_diff.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quorx::vga {
namespace {

constexpr PixelRect WHOLE{0, 0, IMAGE_WIDTH, IMAGE_HEIGHT};

// The cell at (row, column), 1-based as the page counts them.
PixelRect cell(int row, int column) {
    return PixelRect{(column - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT};
}

TEST(ImageDiff, ChangedCellsAsRunsAlongRowsJoinedDownwards) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pixels;  // (x, y) changed
        PixelRect part;
        // Compared in order: rows from the top, runs from the left, a joined run keeping the place
        // of its first row.
        std::vector<PixelRect> want;
    };
    // The run under a wider one stays apart because x and width must both match: 9 and 9 against 0
    // and 18.
    const std::vector<Case> cases = {
        {"nothing", {}, WHOLE, {}},
        {"one pixel", {{13, 20}}, WHOLE, {cell(2, 2)}},
        {"the last pixel", {{719, 399}}, WHOLE, {cell(25, 80)}},
        {"two apart on a row", {{0, 0}, {40, 0}}, WHOLE, {cell(1, 1), cell(1, 5)}},
        {"two side by side", {{8, 5}, {9, 5}}, WHOLE, {PixelRect{0, 0, 18, 16}}},
        {"one above the other", {{10, 15}, {10, 16}, {12, 33}}, WHOLE, {PixelRect{9, 0, 9, 48}}},
        {"a run under a wider one",
         {{0, 0}, {9, 0}, {9, 16}},
         WHOLE,
         {PixelRect{0, 0, 18, 16}, cell(2, 2)}},
        {"outside the part", {{100, 100}, {700, 380}}, PixelRect{90, 96, 18, 16}, {cell(7, 12)}},
        {"a part inside a cell is the whole cell",
         {{20, 20}},
         PixelRect{19, 19, 2, 2},
         {cell(2, 3)}},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> shown(IMAGE_WIDTH * IMAGE_HEIGHT, 0xFF000000u);
        std::vector<uint32_t> image = shown;
        for (const auto& [x, y] : c.pixels)
            image[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] = 0xFFFFFFFFu;
        EXPECT_EQ(changedCells(shown.data(), image.data(), c.part), c.want) << c.what;
    }
}

TEST(ImageDiff, EnclosingTakesBothAndNothingFromAnEmptyOne) {
    EXPECT_EQ(enclosing(PixelRect{0, 0, 9, 16}, PixelRect{711, 384, 9, 16}), WHOLE);
    EXPECT_EQ(enclosing(PixelRect{}, cell(3, 4)), cell(3, 4));
    EXPECT_EQ(enclosing(cell(3, 4), PixelRect{}), cell(3, 4));
    // Both right edges are at 27, so the width is 27 - 9 = 18; the second one's y range, 0 to 48,
    // holds the first's.
    EXPECT_EQ(enclosing(PixelRect{9, 16, 18, 16}, PixelRect{18, 0, 9, 48}),
              (PixelRect{9, 0, 18, 48}));
}

}  // namespace
}  // namespace quorx::vga
