/*
 * Checks the parsing of title letters, the animation table and the stamping, all on the same two
 * letters. They differ in block count, 7 and 4, so the table test also covers frames in which one
 * letter is already finished. Faulty sources are made by replacing one piece of the valid text,
 * and the stamping tests use blank pictures built without the art parser.
 */
#include "encoder/title.h"

#include <gtest/gtest.h>

namespace quorx::encoder {
namespace {

// Two small letters: an L (stem down, then the foot) and a slanted stroke.
const std::string TWO_LETTERS =
    "# test letters\n"
    "at 3 5\n"
    "letter L 9\n"
    "██          1-......\n"
    "██          2-......\n"
    "██          3-......\n"
    "██          4-......\n"
    "██████      5-6-7-..\n"
    "letter S 14\n"
    "██          1-......\n"
    " ██         .2-.....\n"
    "  ██        ..3-....\n"
    "   ██       ...4-...\n"
    "            ........\n";

TEST(ParseTitle, ReadsLettersInPenOrder) {
    const Title t = parseTitle(TWO_LETTERS, "t");
    EXPECT_EQ(t.animation.row, 3);
    EXPECT_EQ(t.animation.column, 5);
    ASSERT_EQ(t.letters.size(), 2u);
    EXPECT_EQ(t.letters[0].color, 9);
    EXPECT_EQ(t.letters[0].blocks,
              (std::vector<Block>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 2}, {4, 4}}));
    // The stroke moves one column right per row, so blocks may start at odd columns too.
    EXPECT_EQ(t.letters[1].blocks, (std::vector<Block>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(ParseTitle, PenOrderMayRunAgainstTheReadingOrder) {
    std::string text = TWO_LETTERS;
    // The foot is now written from right to left: number 5 stands at column 4 and number 7 at
    // column 0, so blocks[4] and blocks[6] swap places.
    text.replace(text.find("5-6-7-.."), 8, "7-6-5-..");
    const Title t = parseTitle(text, "t");
    EXPECT_EQ(t.letters[0].blocks[4], (Block{4, 4}));
    EXPECT_EQ(t.letters[0].blocks[6], (Block{4, 0}));
}

struct BrokenTitle {
    const char* name;
    std::string from;
    std::string to;
};

class BrokenTitles : public ::testing::TestWithParam<BrokenTitle> {};

// Only the exception type is checked, so a case must break just the rule it is named for, as far
// as the text allows.
TEST_P(BrokenTitles, AreRefused) {
    std::string text = TWO_LETTERS;
    const auto at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, GetParam().from.size(), GetParam().to);
    EXPECT_THROW(parseTitle(text, "t"), EncodeError);
}

// Replacement hits the first match. NumberWithoutRightCell therefore includes the start of the
// next row, " ██", which picks letter S; letter L has the same first row.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenTitles,
    ::testing::Values(
        BrokenTitle{"ShapeWithoutPen", "   ██       ...4-...", "   ██       ........"},
        BrokenTitle{"PenWithoutShape", "            ........", "            4-......"},
        BrokenTitle{"GapInNumbers", "5-6-7-..", "5-6-8-.."},
        BrokenTitle{"RepeatedNumber", "5-6-7-..", "5-6-6-.."},
        BrokenTitle{"NumberWithoutRightCell", "██          1-......\n ██",
                    "██          12......\n ██"},
        BrokenTitle{"ColourZero", "letter S 14", "letter S 0"},
        BrokenTitle{"MissingRow", "   ██       ...4-...\n            ........\n", ""},
        BrokenTitle{"NoPlace", "at 3 5\n", ""}),
    [](const auto& info) { return info.param.name; });

// Frames 1 to 4 hold both letters, 7 numbers each with the closing 0. Frames 5 to 7 hold only the
// L, 4 numbers each. With the final -1 that makes 28 + 12 + 1 = 41.
TEST(TitleTable, OneBlockPerLetterPerFrameEachFrameClosed) {
    const Title t = parseTitle(TWO_LETTERS, "t");
    // Letter 2 starts 11 columns after letter 1, at column 16.
    const std::vector<int16_t> expected = {9, 3, 5, 14, 3, 16, 0, 9, 4, 5, 14, 4, 17, 0,
                                           9, 5, 5, 14, 5, 18, 0, 9, 6, 5, 14, 6, 19, 0,
                                           9, 7, 5, 0,  9, 7,  7, 0, 9, 7, 9,  0, -1};
    EXPECT_EQ(titleTable(t), expected);
}

// Sets width and height as well as the cells, because at() works out its index from the width.
Picture blankPicture(int width, int height, uint8_t attribute) {
    Picture p;
    p.width = width;
    p.height = height;
    p.cells.assign(static_cast<std::size_t>(width * height), Cell{' ', attribute});
    return p;
}

TEST(StampTitle, PutsBlocksInTheLetterColoursOnTheArtBackground) {
    const Title t = parseTitle(TWO_LETTERS, "t");
    Picture p = blankPicture(30, 8, 0x87);
    stampTitle(p, t, {2, 3});
    EXPECT_EQ(p.at(2, 3), (Cell{FULL_BLOCK, 0x09}));
    EXPECT_EQ(p.at(2, 4), (Cell{FULL_BLOCK, 0x09}));
    EXPECT_EQ(p.at(2, 5), (Cell{' ', 0x87}));
    // The right half of the L's last block: row 2 + 4, column 3 + 4 + 1.
    EXPECT_EQ(p.at(6, 8), (Cell{FULL_BLOCK, 0x09}));
    // Letter 2 starts at column 3 + 11 = 14, and its fourth block lies 3 rows down and 3 columns
    // right: row 5, column 17.
    EXPECT_EQ(p.at(5, 17), (Cell{FULL_BLOCK, 0x0E}));
    EXPECT_EQ(p.at(5, 18), (Cell{FULL_BLOCK, 0x0E}));
    EXPECT_EQ(p.at(5, 16), (Cell{' ', 0x87}));
    int blocks = 0;
    for (const Cell& c : p.cells) blocks += c.character == FULL_BLOCK;
    // Counts all stamped cells, two per block, so that a stray one anywhere in the picture fails
    // the test.
    EXPECT_EQ(blocks, 2 * (7 + 4));
}

TEST(StampTitle, RefusesArtUnderTheLetterCells) {
    const Title t = parseTitle(TWO_LETTERS, "t");
    Picture p = blankPicture(30, 8, 0x07);
    p.at(4, 22).character = '.';  // just right of letter 2's cell, columns 14-21
    EXPECT_NO_THROW(stampTitle(p, t, {2, 3}));
    Picture q = blankPicture(30, 8, 0x07);
    q.at(6, 21).character = '.';  // the last cell of letter 2's cell
    EXPECT_THROW(stampTitle(q, t, {2, 3}), EncodeError);
}

TEST(StampTitle, RefusesATitleThatDoesNotFit) {
    const Title t = parseTitle(TWO_LETTERS, "t");
    // The fitting case fills the 30 x 8 picture to its edges: rows 4-8, and columns up to 12 + 18
    // = 30. The next two go one past the bottom and the right edge, the last two start at 0 where
    // places count from 1.
    struct Case {
        TitlePlacement at;
        bool fits;
    };
    // Letter 2 ends 18 columns right of `at`.
    for (const Case& c : {Case{{4, 12}, true}, Case{{5, 3}, false}, Case{{1, 13}, false},
                          Case{{0, 3}, false}, Case{{2, 0}, false}}) {
        // A new picture for each case, since blocks stamped earlier would be refused as art under
        // the title.
        Picture p = blankPicture(30, 8, 0x07);
        if (c.fits) {
            EXPECT_NO_THROW(stampTitle(p, t, c.at));
        } else {
            EXPECT_THROW(stampTitle(p, t, c.at), EncodeError) << c.at.row << "," << c.at.column;
        }
    }
}

}  // namespace
}  // namespace quorx::encoder
