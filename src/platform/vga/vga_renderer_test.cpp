/*
 * Tests the text-mode renderer in two ways: pixels read back are compared with the font and
 * palette, and the rectangles that render() returns are compared with the cells a test changed.
 * The renderer remembers the cells and the blink phase it last drew, so a result depends on the
 * render() calls before it in the same test. Several tests therefore draw once as a baseline, then
 * change the page or the phase and look at the next result. The font, enclosing() and the pixel
 * layouts are checked without a renderer.
 */
#include "platform/vga/vga_renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace quorx::vga {
namespace {

// Unpacks with the renderer's own layout, so the result compares directly with VGA_RGB whichever
// layout the image is in.
uint32_t rgbAt(const VgaRenderer& r, int x, int y) {
    return unpackPixel(r.pixel(x, y), r.layout());
}

// Whether the cell at (row, column) shows `code` in the given colours, pixel for pixel.
::testing::AssertionResult cellShows(const VgaRenderer& r, int row, int column, uint8_t code,
                                     int foreground, int background) {
    const Glyph& glyph = vgaFont()[code];
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            // Maps an image column to a glyph bit: 0 to 7 are the glyph's own, and column 8 takes
            // bit column 7 for a line code or -1, always background, for the rest.
            const int bitColumn = x < GLYPH_WIDTH ? x : (repeatsEighthColumn(code) ? 7 : -1);
            const bool on = bitColumn >= 0 && (glyph[y] & (0x80 >> bitColumn));
            const uint32_t want = VGA_RGB[on ? foreground : background];
            const uint32_t got =
                rgbAt(r, (column - 1) * CELL_WIDTH + x, (row - 1) * CELL_HEIGHT + y);
            if (got != want)
                return ::testing::AssertionFailure()
                       << "code " << int(code) << " fg " << foreground << " bg " << background
                       << " at pixel " << x << "," << y << ": " << std::hex << got << " not "
                       << want;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(VgaFont, CoversTheCodePageWithBlanksWhereThePcHasThem) {
    const Font& font = vgaFont();
    for (int code = 0; code < 256; ++code) {
        bool any = false;
        for (uint8_t row : font[code]) any = any || row != 0;
        const bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(any, !blank) << "code " << code;
    }
    // Spot checks of the art: the full block, and the two half blocks that make it up.
    for (int y = 0; y < GLYPH_HEIGHT; ++y) {
        EXPECT_EQ(font[0xDB][y], 0xFF) << y;
        // The exclusive or is 0xFF only if each pixel is set in exactly one of the two halves, so
        // they neither overlap nor leave a gap.
        EXPECT_EQ(font[0xDC][y] ^ font[0xDF][y], 0xFF) << y;
    }
    // Row 0 being full tells the halves apart: 0xDF is the upper one.
    EXPECT_EQ(font[0xDF][0], 0xFF);
    EXPECT_EQ(font[0xC4][7], 0xFF);
    EXPECT_EQ(font[0xC4][6], 0x00);
}

TEST(VgaRenderer, EveryCodeInEveryColourPairMatchesTheFont) {
    // 256 codes x 16 foregrounds x 8 backgrounds, a page of 2000 cells at a time.
    constexpr int CELLS = 256 * 128;
    // One renderer serves all the pages, so those after the first are drawn over an older image. A
    // fresh TextPage each time is fine because render() compares cells, not page identity.
    VgaRenderer renderer;
    for (int first = 0; first < CELLS; first += SCREEN_ROWS * SCREEN_COLUMNS) {
        TextPage page;
        for (int i = 0; i < SCREEN_ROWS * SCREEN_COLUMNS && first + i < CELLS; ++i) {
            const int n = first + i;
            // The attribute runs from 0 to 127, so the blink bit stays clear. Cell 2000, the first
            // of the second page, has code 208 and attribute 7; the last, 32767, has code 255 and
            // attribute 127, which is colour 15 on 7.
            page.setCell(i / SCREEN_COLUMNS + 1, i % SCREEN_COLUMNS + 1, uint8_t(n % 256),
                         uint8_t(n / 256));
        }
        renderer.render(page, 0);
        for (int i = 0; i < SCREEN_ROWS * SCREEN_COLUMNS && first + i < CELLS; ++i) {
            const int n = first + i, attribute = n / 256;
            ASSERT_TRUE(cellShows(renderer, i / SCREEN_COLUMNS + 1, i % SCREEN_COLUMNS + 1,
                                  uint8_t(n % 256), attribute & 0x0F, attribute >> 4));
        }
    }
}

TEST(VgaRenderer, NinthColumnRepeatsTheEighthOnlyForTheLineCodes) {
    struct Case {
        uint8_t code;
        bool ninthLit;  // in row 7, where the horizontal lines run
    };
    // 0xBF and 0xE0 lie just outside the repeating range and 0xC0 and 0xDF are its ends, so a
    // bound off by one fails here. The hyphen is a horizontal stroke that must still not repeat.
    for (const Case c : {Case{0xBF, false}, Case{0xC0, true}, Case{0xC4, true}, Case{0xDB, true},
                         Case{0xDF, true}, Case{0xE0, false}, Case{0xCD, true}, Case{'-', false}}) {
        TextPage page;
        page.setCell(3, 5, c.code, makeAttribute(15, 1));
        VgaRenderer renderer;
        renderer.render(page, 0);
        const int ninth = 4 * CELL_WIDTH + 8;
        const int eighth = ninth - 1;
        bool eighthLit = false, ninthLit = false;
        for (int y = 2 * CELL_HEIGHT; y < 3 * CELL_HEIGHT; ++y) {
            eighthLit = eighthLit || rgbAt(renderer, eighth, y) == VGA_RGB[15];
            ninthLit = ninthLit || rgbAt(renderer, ninth, y) == VGA_RGB[15];
            // A code outside the range must leave the ninth column as background on every line of
            // the cell, not just on row 7.
            if (!repeatsEighthColumn(c.code)) {
                EXPECT_EQ(rgbAt(renderer, ninth, y), VGA_RGB[1]);
            }
        }
        EXPECT_EQ(ninthLit, c.ninthLit) << int(c.code);
        // A lit ninth column must come from a lit eighth one, since it is a copy.
        if (c.ninthLit) {
            EXPECT_TRUE(eighthLit) << int(c.code);
        }
    }
}

TEST(VgaRenderer, BlinkingCellsHideInPhaseOneAndShowTheirBackgroundsLowBits) {
    TextPage page;
    // A full block has no background pixels of its own, so in phase 1 the whole cell must turn
    // from colour 14 to colour 7.
    page.setCell(1, 1, 0xDB, makeAttribute(14, 7, true));  // blinking yellow on white
    page.setCell(1, 2, 0xDB, makeAttribute(12, 1));        // steady
    VgaRenderer renderer;
    renderer.render(page, 0);
    EXPECT_TRUE(cellShows(renderer, 1, 1, 0xDB, 14, 7));
    renderer.render(page, 1);
    EXPECT_TRUE(cellShows(renderer, 1, 1, 0xDB, 7, 7));
    EXPECT_TRUE(cellShows(renderer, 1, 2, 0xDB, 12, 1));
    // Attribute 0xF0: bit 7 is blink, so the background is colour 7, never 15.
    page.setCell(2, 1, ' ', 0xF0);
    // The phase is still 1, so this cell is drawn because its contents changed. Its glyph is
    // blank, which leaves only the background to see.
    renderer.render(page, 1);
    EXPECT_EQ(rgbAt(renderer, 0, CELL_HEIGHT), VGA_RGB[7]);
}

// What a first render returns: 25 runs of 720 x 16, each joined to the one above because they span
// the same columns.
constexpr PixelRect WHOLE{0, 0, IMAGE_WIDTH, IMAGE_HEIGHT};

// The cell at (row, column), 1-based as the page counts them, in image pixels.
PixelRect cell(int row, int column) {
    // For example, cell (2, 3) is at x 18, y 16.
    return PixelRect{(column - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT};
}

TEST(VgaRenderer, TellsWhatChangedAndWhenToDrawAgain) {
    TextPage page;
    VgaRenderer renderer;
    EXPECT_TRUE(renderer.needsRender(page, 0));
    EXPECT_EQ(renderer.render(page, 0), std::vector<PixelRect>{WHOLE});
    EXPECT_FALSE(renderer.needsRender(page, 0));
    EXPECT_FALSE(renderer.needsRender(page, 1));  // nothing blinks
    // Nothing is drawn, but the call still records phase 1 as the drawn phase, which the checks
    // below start from.
    EXPECT_TRUE(renderer.render(page, 1).empty());

    page.setCell(2, 3, 'A', makeAttribute(7, 0));
    page.setCell(4, 10, 'B', makeAttribute(7, 0));
    EXPECT_TRUE(renderer.needsRender(page, 1));
    // The rectangles come in row order, since render() walks the page from top to bottom.
    EXPECT_EQ(renderer.render(page, 1), (std::vector<PixelRect>{cell(2, 3), cell(4, 10)}));
    // A cell written again as it was is no change.
    page.setCell(2, 3, 'A', makeAttribute(7, 0));
    EXPECT_TRUE(renderer.render(page, 1).empty());

    page.setCell(5, 5, 'C', makeAttribute(7, 0, true));
    // The cell is first drawn in its hidden phase, yet it counts as blinking, so turning back to
    // phase 0 calls for a render.
    renderer.render(page, 1);
    EXPECT_FALSE(renderer.needsRender(page, 1));
    EXPECT_TRUE(renderer.needsRender(page, 0));
    // Only the blinking cell is drawn again when the phase turns.
    EXPECT_EQ(renderer.render(page, 0), std::vector<PixelRect>{cell(5, 5)});
}

TEST(VgaRenderer, BlinkingCellsThatLookTheSameInBothPhasesAreNoChange) {
    TextPage page;
    page.setCell(1, 1, ' ', makeAttribute(14, 1, true));  // a blank glyph
    page.setCell(1, 2, 0xDB, makeAttribute(1, 1, true));  // foreground as background
    page.setCell(1, 3, 0xDB, makeAttribute(9, 1, true));  // bright blue on blue: it shows
    VgaRenderer renderer;
    renderer.render(page, 0);
    // Cells 1 and 2 carry the blink bit but are not counted: one has no pixel set, the other has
    // colour 1 on colour 1. Only colour 9 on 1 differs between the phases.
    EXPECT_EQ(renderer.render(page, 1), std::vector<PixelRect>{cell(1, 3)});
    // Making the third cell steady brings the count of visibly blinking cells to 0, although two
    // blink bits remain on the page.
    page.setCell(1, 3, 0xDB, makeAttribute(9, 1));
    renderer.render(page, 1);
    EXPECT_FALSE(renderer.needsRender(page, 0));  // what blinks is the same in both phases
}

TEST(VgaRenderer, APhaseTurnRedrawsTheBlinkingCellsOfRowsThatDidNotChange) {
    TextPage page;
    page.setCell(3, 4, 'B', makeAttribute(7, 0, true));
    page.setCell(20, 70, 'C', makeAttribute(7, 0, true));
    VgaRenderer renderer;
    renderer.render(page, 0);
    page.setCell(10, 10, 'X', makeAttribute(7, 0));
    // Rows 3 and 20 hold the same cells as before, so comparing rows alone would skip them; their
    // per-row blink counts bring them in.
    EXPECT_EQ(renderer.render(page, 1),
              (std::vector<PixelRect>{cell(3, 4), cell(10, 10), cell(20, 70)}));
    // A row whose blinking cell stops blinking has nothing to redraw at the next turn.
    page.setCell(20, 70, 'C', makeAttribute(7, 0));
    // The phase is unchanged here, so the attribute change alone causes the redraw, and row 20's
    // blink count drops to 0.
    EXPECT_EQ(renderer.render(page, 1), std::vector<PixelRect>{cell(20, 70)});
    EXPECT_EQ(renderer.render(page, 0), std::vector<PixelRect>{cell(3, 4)});
    page.setCell(3, 4, 'B', makeAttribute(7, 0));
    EXPECT_EQ(renderer.render(page, 0), std::vector<PixelRect>{cell(3, 4)});
    EXPECT_FALSE(renderer.needsRender(page, 1));  // nothing blinks any more
}

TEST(VgaRenderer, ChangedCellsAsRunsAlongRowsJoinedDownwards) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;  // (row, column) changed
        std::vector<PixelRect> want;
    };
    // A run joins a rectangle only if it has the same left edge and width and starts where that
    // one ends. In the case of the column beside a row that ends, the first rectangle grows to 48
    // pixels high and keeps its place ahead of cell (1, 5), which was added before it grew.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"one cell", {{2, 2}}, {cell(2, 2)}},
        {"the last cell", {{25, 80}}, {cell(25, 80)}},
        {"two apart on a row", {{1, 1}, {1, 5}}, {cell(1, 1), cell(1, 5)}},
        {"two side by side", {{1, 1}, {1, 2}}, {PixelRect{0, 0, 18, 16}}},
        {"a run to the row's end", {{3, 79}, {3, 80}}, {PixelRect{702, 32, 18, 16}}},
        {"one above the other", {{1, 2}, {2, 2}, {3, 2}}, {PixelRect{9, 0, 9, 48}}},
        {"a run under a wider one",
         {{1, 1}, {1, 2}, {2, 2}},
         {PixelRect{0, 0, 18, 16}, cell(2, 2)}},
        {"a column beside a row that ends",
         {{1, 1}, {1, 5}, {2, 1}, {3, 1}},
         {PixelRect{0, 0, 9, 48}, cell(1, 5)}},
        {"four corners",
         {{1, 1}, {1, 80}, {25, 1}, {25, 80}},
         {cell(1, 1), cell(1, 80), cell(25, 1), cell(25, 80)}},
    };
    for (const Case& c : cases) {
        TextPage page;
        VgaRenderer renderer;
        // Takes up the first render, which returns the whole page, so that the next returns only
        // the cells changed here.
        renderer.render(page, 0);
        for (const auto& [row, column] : c.cells) page.setCell(row, column, 'X', 0x1F);
        EXPECT_EQ(renderer.render(page, 0), c.want) << c.what;
    }
}

TEST(PixelRect, EnclosingTakesBothAndNothingFromAnEmptyOne) {
    EXPECT_EQ(enclosing(cell(1, 1), cell(25, 80)), WHOLE);
    EXPECT_EQ(enclosing(PixelRect{}, cell(3, 4)), cell(3, 4));
    EXPECT_EQ(enclosing(cell(3, 4), PixelRect{}), cell(3, 4));
    // The right edges are both 27 and the bottoms are 32 and 48, so the result runs from (9, 0) to
    // (27, 48).
    EXPECT_EQ(enclosing(PixelRect{9, 16, 18, 16}, PixelRect{18, 0, 9, 48}),
              (PixelRect{9, 0, 18, 48}));
}

TEST(VgaPalette, PixelLayoutsHoldTheExactVgaColours) {
    for (uint32_t rgb : VGA_RGB) {
        EXPECT_EQ(packPixel(rgb, PixelLayout::ARGB32), 0xFF000000 | rgb);
        // This layout is defined by the order of bytes in memory, so the pixel is copied out and
        // checked byte by byte rather than as a number.
        const uint32_t pixel = packPixel(rgb, PixelLayout::RGBA_BYTES);
        uint8_t bytes[4];
        std::memcpy(bytes, &pixel, 4);
        EXPECT_EQ(bytes[0], rgb >> 16);
        EXPECT_EQ(bytes[1], (rgb >> 8) & 0xFF);
        EXPECT_EQ(bytes[2], rgb & 0xFF);
        EXPECT_EQ(bytes[3], 0xFF);
        // The round trip drops the alpha byte that packing set to 0xFF.
        EXPECT_EQ(unpackPixel(pixel, PixelLayout::RGBA_BYTES), rgb);
    }
    EXPECT_EQ(VGA_RGB[6], 0xAA5500u);  // brown, not dark yellow
}

}  // namespace
}  // namespace quorx::vga
