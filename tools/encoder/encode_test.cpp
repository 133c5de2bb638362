/*
 * Pins the exact bytes of the encoder: a table of one-row pictures covers the colour, blank, run
 * and blink rules, and separate tests cover long runs, row ends and the record header. Expected
 * streams are written out byte by byte, so a change in the order of codes fails as surely as a
 * wrong value.
 */
#include "encoder/encode.h"

#include <gtest/gtest.h>

namespace quorx::encoder {
namespace {

// One row of cells; attributes per cell, or one for all.
Picture rowOf(const std::string& characters, std::vector<uint8_t> attributes) {
    Picture p;
    p.width = static_cast<int>(characters.size());
    p.height = 1;
    // A single attribute is used for every cell; otherwise the list needs one for each character.
    for (std::size_t i = 0; i < characters.size(); ++i)
        p.cells.push_back({static_cast<uint8_t>(characters[i]),
                           attributes.size() == 1 ? attributes[0] : attributes[i]});
    return p;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct StreamCase {
    const char* name;
    std::string characters;
    std::vector<uint8_t> attributes;
    Bytes stream;
};

class EncodeRow : public ::testing::TestWithParam<StreamCase> {};

TEST_P(EncodeRow, FollowsTheStoredRules) {
    const StreamCase& c = GetParam();
    EXPECT_EQ(encodeStream(rowOf(c.characters, c.attributes)), c.stream);
}

// Most cases sit on either side of a limit: two blanks stay plain and three become a run, three
// equal characters stay plain and four become a run. The stored count is one less than the length,
// so four cells give 3. Attribute 0x17 splits into foreground 0x07 and background 0x11, and 0x8F
// into 0x0F, 0x10 and the blink code 0x1B.
INSTANTIATE_TEST_SUITE_P(
    Rules, EncodeRow,
    ::testing::Values(
        StreamCase{"ColoursBeforeTheFirstCharacter", "AB", {0x07}, {0x07, 0x10, 'A', 'B', 0x18}},
        StreamCase{"BlackOnBlackStillSetsBoth", "A", {0x00}, {0x00, 0x10, 'A', 0x18}},
        StreamCase{"TwoBlanksLiteral", "  A", {0x07}, {0x07, 0x10, ' ', ' ', 'A', 0x18}},
        StreamCase{"ThreeBlanksAsRun", "   A", {0x07}, {0x07, 0x10, 0x19, 2, 'A', 0x18}},
        StreamCase{"ThreeEqualLiteral", "xxx", {0x07}, {0x07, 0x10, 'x', 'x', 'x', 0x18}},
        StreamCase{"FourEqualAsRun", "xxxx", {0x07}, {0x07, 0x10, 0x1A, 3, 'x', 0x18}},
        StreamCase{"LowCharacterAsOneCellRun", "\x18", {0x07}, {0x07, 0x10, 0x1A, 0, 0x18, 0x18}},
        StreamCase{"TwoLowCharactersTwoRuns",
                   "\x19\x19",
                   {0x07},
                   {0x07, 0x10, 0x1A, 0, 0x19, 0x1A, 0, 0x19, 0x18}},
        StreamCase{"FourLowCharactersOneRun",
                   "\x1b\x1b\x1b\x1b",
                   {0x07},
                   {0x07, 0x10, 0x1A, 3, 0x1B, 0x18}},
        StreamCase{"ForegroundChange", "ab", {0x17, 0x1E}, {0x07, 0x11, 'a', 0x0E, 'b', 0x18}},
        StreamCase{"BackgroundChange", "ab", {0x17, 0x27}, {0x07, 0x11, 'a', 0x12, 'b', 0x18}},
        StreamCase{"BothChangeForegroundFirst",
                   "ab",
                   {0x17, 0x4C},
                   {0x07, 0x11, 'a', 0x0C, 0x14, 'b', 0x18}},
        StreamCase{"BlinkOnAndOff",
                   "abc",
                   {0x07, 0x87, 0x07},
                   {0x07, 0x10, 'a', 0x1B, 'b', 0x1B, 'c', 0x18}},
        StreamCase{"BlinkFromTheStart", "a", {0x8F}, {0x0F, 0x10, 0x1B, 'a', 0x18}},
        StreamCase{"RunsBreakAtAColourChange",
                   "aaaaaa",
                   {0x07, 0x07, 0x07, 0x0E, 0x0E, 0x0E},
                   {0x07, 0x10, 'a', 'a', 'a', 0x0E, 'a', 'a', 'a', 0x18}},
        StreamCase{"BlankRunsCarryTheirForeground",
                   "     ",
                   {0x01, 0x01, 0x01, 0x02, 0x02},
                   {0x01, 0x10, 0x19, 2, 0x02, ' ', ' ', 0x18}}),
    [](const auto& info) { return info.param.name; });

// 300 blanks split into 256 and 44, stored as 255 and 43. 260 marks split into 256 and 4, and the
// rest of 4 is just long enough to be a run again.
TEST(EncodeStream, RunsLongerThan256CellsAreSplit) {
    const Picture p = rowOf(std::string(300, ' ') + std::string(260, '#'), {0x07});
    EXPECT_EQ(encodeStream(p),
              (Bytes{0x07, 0x10, 0x19, 255, 0x19, 43, 0x1A, 255, '#', 0x1A, 3, '#', 0x18}));
}

// The colours appear only once, because they stay in force across the row ends.
TEST(EncodeStream, EveryRowEndsWithNextRow) {
    Picture p;
    p.width = 2;
    p.height = 3;
    p.cells = {{'a', 7}, {'b', 7}, {'c', 7}, {'d', 7}, {'e', 7}, {'f', 7}};
    EXPECT_EQ(encodeStream(p), (Bytes{0x07, 0x10, 'a', 'b', 0x18, 'c', 'd', 0x18, 'e', 'f', 0x18}));
}

TEST(EncodeRecord, HeaderWordsAreLittleEndian) {
    Picture p = rowOf(std::string(80, 'x'), {0x07});
    p.height = 1;
    const Bytes record = encodeRecord(p);
    // The stream is two colour codes, three bytes for the run of 80 and the row end: six bytes
    // after a six-byte header. The assertion stops the test before a shorter record could be
    // sliced.
    ASSERT_EQ(record.size(), 6u + 6u);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 6), (Bytes{80, 0, 1, 0, 6, 0}));
}

TEST(EncodeRecord, LengthAbove255UsesTheHighByte) {
    std::string zigzag;
    // Alternating letters allow no runs, so the stream is 2 colour codes, 300 characters and the
    // row end: 303 bytes, or 1 * 256 + 47, which needs the high byte.
    for (int i = 0; i < 300; ++i) zigzag.push_back(i % 2 ? 'a' : 'b');
    const Bytes record = encodeRecord(rowOf(zigzag, {0x07}));
    const std::size_t length = record[4] | (record[5] << 8);
    EXPECT_EQ(length, 303u);
    EXPECT_EQ(record.size(), 6 + length);
}

}  // namespace
}  // namespace quorx::encoder
