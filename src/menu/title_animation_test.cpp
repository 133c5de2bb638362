/*
 * Checks the title in two ways: the stored table is read as data and tested for its shape, and the
 * player is run on a fake machine whose screen, clock readings and input calls are then inspected.
 * readFrames splits the table into frames for the data tests and also supplies the frame count for
 * the timing test. A colour identifies a letter throughout, so letterOf links a block to its place
 * in the word. Small tables made by hand cover endings that the stored table does not have.
 */
#include "menu/title_animation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "fake/fake_machine.h"
#include "platform/cp437.h"
#include "screens/images.h"
#include "screens/title_table.h"

namespace quorx {
namespace {

constexpr int LETTERS = 5;
// Both arrays are indexed by letter from left to right. The colours must differ from each other,
// since letterOf tells the letters apart by colour alone.
constexpr int LETTER_COLORS[LETTERS] = {13, 14, 12, 9, 10};
constexpr int LETTER_COLUMNS[LETTERS] = {13, 24, 35, 46, 57};
constexpr int TITLE_TOP = 2;
constexpr int TITLE_BOTTOM = 6;
constexpr int TITLE_LEFT = 13;
// The last letter starts at column 57 and its cell is 8 columns wide, so it ends at 57 + 7 = 64.
constexpr int TITLE_RIGHT = 64;

// Row and column count from 1 and name the left one of the block's two screen cells.
struct TableBlock {
    int color, row, column;
};
using Frame = std::vector<TableBlock>;

// The table read as frames; fails the test on anything outside the format.
std::vector<Frame> readFrames(std::span<const int16_t> table) {
    std::vector<Frame> frames;
    Frame frame;
    std::size_t i = 0;
    for (; i < table.size() && table[i] != TITLE_TABLE_END;) {
        const int16_t entry = table[i++];
        if (entry == TITLE_FRAME_END) {
            frames.push_back(frame);
            frame.clear();
            continue;
        }
        // Checks with EXPECT, since the fatal ASSERT and FAIL forms can be used only in functions
        // that return void.
        EXPECT_GE(entry, 1);
        EXPECT_LE(entry, 15);
        if (i + 2 > table.size()) {
            ADD_FAILURE() << "a block cut short";
            return frames;
        }
        frame.push_back({entry, table[i], table[i + 1]});
        i += 2;
    }
    EXPECT_TRUE(frame.empty()) << "blocks after the last frame end";
    // The loop stops on the -1 without stepping over it. For {12, 4, 40, 0, -1}, i goes 1, 3, 4
    // and stops at 4, so i + 1 is the size 5. A table without the mark ends with i equal to its
    // size and fails here.
    EXPECT_EQ(i + 1, table.size()) << "the table ends with -1 and nothing after it";
    return frames;
}

// Gives the index from 0, or -1 for a colour that no letter has; callers must check for that
// before they index with it.
int letterOf(int color) {
    for (int l = 0; l < LETTERS; ++l)
        if (LETTER_COLORS[l] == color) return l;
    return -1;
}

// Two columns count as one step because a block is two cells wide. Diagonal neighbours count as
// touching too.
bool adjacent(const TableBlock& a, const TableBlock& b) {
    return std::abs(a.row - b.row) <= 1 && std::abs(a.column - b.column) <= 2;
}

// The letter index must rise strictly within a frame, which rules out both a wrong order and a
// second block of the same letter. A letter that is already finished may be absent.
TEST(TitleTable, FramesHoldOneBlockPerLetterInLetterOrder) {
    const auto frames = readFrames(titleTable());
    ASSERT_FALSE(frames.empty());
    for (std::size_t k = 0; k < frames.size(); ++k) {
        int previous = -1;
        for (const TableBlock& b : frames[k]) {
            const int letter = letterOf(b.color);
            ASSERT_GE(letter, 0) << "colour " << b.color << " is no letter's";
            EXPECT_GT(letter, previous) << "frame " << k + 1 << ": letters out of order or twice";
            previous = letter;
        }
    }
}

TEST(TitleTable, EveryPenDrawsFromFrameOneUntilItsLetterIsDone) {
    const auto frames = readFrames(titleTable());
    std::vector<std::size_t> blocks(LETTERS, 0);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        for (const TableBlock& b : frames[k]) {
            const int letter = letterOf(b.color);
            ASSERT_GE(letter, 0);
            // Before frame k, counted from 0, a letter still being drawn must have exactly k
            // blocks. One with blocks in frames 0 and 2 only has a count of 1 when k is 2, and
            // fails.
            EXPECT_EQ(blocks[letter], k) << "letter " << letter + 1 << " skipped a frame";
            ++blocks[letter];
        }
    }
    std::size_t longest = 0;
    for (int l = 0; l < LETTERS; ++l) {
        EXPECT_GT(blocks[l], 0u) << "letter " << l + 1 << " has no blocks";
        longest = std::max(longest, blocks[l]);
    }
    // The letter with the most blocks sets the length, so the table cannot end in empty frames
    // that would only add delay.
    EXPECT_EQ(frames.size(), longest);
}

TEST(TitleTable, EveryBlockLiesInItsLetterCell) {
    for (const Frame& frame : readFrames(titleTable())) {
        for (const TableBlock& b : frame) {
            const int letter = letterOf(b.color);
            ASSERT_GE(letter, 0);
            EXPECT_GE(b.row, TITLE_TOP);
            EXPECT_LE(b.row, TITLE_BOTTOM);
            EXPECT_GE(b.column, LETTER_COLUMNS[letter]);
            // The right half of the block counts as well: in the first letter's cell, columns 13
            // to 20, the last allowed start is 19.
            EXPECT_LE(b.column + 1, LETTER_COLUMNS[letter] + 7) << "block past its cell";
        }
    }
}

// Gathers the blocks of each colour in drawing order, which is the path of that letter's pen. Two
// lifts allow at most three separate strokes.
TEST(TitleTable, PensWriteStrokesNotScatteredBlocks) {
    std::map<int, std::vector<TableBlock>> letters;
    for (const Frame& frame : readFrames(titleTable()))
        for (const TableBlock& b : frame) letters[b.color].push_back(b);
    for (const auto& [color, blocks] : letters) {
        int lifts = 0;
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            lifts += !adjacent(blocks[i - 1], blocks[i]);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(blocks[i].row == blocks[j].row && blocks[i].column == blocks[j].column)
                    << "colour " << color << " draws a block twice";
        }
        EXPECT_LE(lifts, 2) << "colour " << color;
    }
}

// Counts every input call and logs the page's version at every clock reading.
class WatchedMachine : public fake::FakeMachine {
  public:
    int inputCalls = 0;
    std::vector<std::pair<uint32_t, uint64_t>> readings;  // (tick, page version)

    // Like the other overrides, this passes the call on to the base, so counting does not change
    // what the program sees.
    KeyCode takeKey() override {
        ++inputCalls;
        return FakeMachine::takeKey();
    }
    uint8_t shiftState() override {
        ++inputCalls;
        return FakeMachine::shiftState();
    }
    void mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) override {
        ++inputCalls;
        FakeMachine::mouseInterrupt(in, out);
    }
    uint32_t clockTicks() override {
        const uint32_t t = FakeMachine::clockTicks();
        // Waiting writes nothing to the page, so the readings of one wait share a version, and a
        // new version marks the next frame.
        readings.push_back({t, page().version()});
        return t;
    }
};

class TitleAnimation : public ::testing::Test {
  protected:
    WatchedMachine machine;
    Program program{machine};
};

TEST_F(TitleAnimation, LastFrameIsTheMainMenuTitle) {
    playTitleAnimation(program);
    fake::FakeMachine menu;
    TextConsole menuConsole(menu);
    drawScreenImage(menuConsole, IMAGE_MAIN_MENU, 0);
    int blocks = 0;
    for (int r = TITLE_TOP; r <= TITLE_BOTTOM; ++r) {
        // Text is compared over the full width of 52 columns, but colours only where the menu has
        // a block: a blank cell shows no foreground, and that may differ.
        EXPECT_EQ(machine.text(r, TITLE_LEFT, TITLE_RIGHT - TITLE_LEFT + 1),
                  menu.text(r, TITLE_LEFT, TITLE_RIGHT - TITLE_LEFT + 1))
            << "row " << r;
        for (int c = TITLE_LEFT; c <= TITLE_RIGHT; ++c) {
            // The cast is needed where char is signed: the byte 0xDB is then negative and would
            // never equal the unsigned 0xDB.
            if (menu.text(r, c, 1)[0] != static_cast<char>(FULL_BLOCK)) continue;
            ++blocks;
            EXPECT_EQ(machine.attribute(r, c), menu.attribute(r, c)) << r << "," << c;
        }
    }
    EXPECT_GT(blocks, 0) << "the main menu has no title";
}

TEST_F(TitleAnimation, StartsOnABlackScreenAndDrawsOnlyTheTitle) {
    // Fills the screen with a letter in a colour that the animation does not leave behind, so a
    // cell that was not cleared stands out.
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) machine.page().setCell(r, c, 'x', 0x4F);
    // Foreground 14 on background 3. Clearing before the background is set to 0 would leave 0x3E
    // in the blank cells instead of the expected 0x0E.
    program.console.setColor(14, 3);
    playTitleAnimation(program);
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
            const uint8_t ch = static_cast<uint8_t>(machine.text(r, c, 1)[0]);
            const bool inTitle =
                r >= TITLE_TOP && r <= TITLE_BOTTOM && c >= TITLE_LEFT && c <= TITLE_RIGHT;
            if (ch == FULL_BLOCK) {
                EXPECT_TRUE(inTitle) << r << "," << c;
                continue;
            }
            ASSERT_EQ(ch, ' ') << r << "," << c;
            // Cleared in the foreground it had, on black.
            ASSERT_EQ(machine.attribute(r, c), 0x0E) << r << "," << c;
        }
    }
    EXPECT_EQ(program.console.background(), 0);
}

TEST_F(TitleAnimation, EveryFrameIsFollowedByOneDelay) {
    playTitleAnimation(program);
    const std::size_t frames = readFrames(titleTable()).size();
    // Readings in a row with the same page belong to one frame's wait.
    std::vector<std::pair<uint32_t, uint32_t>> waits;  // first and last tick of each wait
    for (std::size_t i = 0; i < machine.readings.size(); ++i) {
        const auto [tick, version] = machine.readings[i];
        // This grouping relies on each frame drawing at least one block; the wait of an empty
        // frame would merge with the one before it.
        if (i == 0 || version != machine.readings[i - 1].second) waits.push_back({tick, tick});
        waits.back().second = tick;
    }
    ASSERT_EQ(waits.size(), frames);
    for (std::size_t k = 0; k < waits.size(); ++k) {
        // 0.12 s lasts until the third tick after the start, as on the PC.
        EXPECT_EQ(waits[k].second - waits[k].first, 3u) << "frame " << k + 1;
    }
    EXPECT_EQ(machine.readings.back().second, machine.page().version())
        << "nothing is drawn after the last frame's wait";
}

TEST_F(TitleAnimation, ReadsNoInputAndLeavesTypedKeys) {
    machine.typeKeys("q ");
    playTitleAnimation(program);
    EXPECT_EQ(machine.inputCalls, 0);
    EXPECT_EQ(machine.pendingKeys(), 2u);
}

// The PC's tick count starts again from 0 at midnight. The clock is set 0.03 s before that, and
// the wait must end in under 0.06 s, half its normal length, with the block drawn all the same.
// The second run, an hour into the day, shows the full wait on the same table.
TEST_F(TitleAnimation, AFrameWaitSpanningMidnightEndsAtOnce) {
    const int16_t oneFrame[] = {12, 4, 40, 0, -1};
    machine.setTime(fake::MICROS_PER_DAY - fake::seconds(0.03));
    machine.setTimeLimit(fake::seconds(10));
    const uint64_t start = machine.now();
    playTitleTable(program.console, oneFrame);
    EXPECT_LT(machine.now() - start, fake::seconds(0.06));
    EXPECT_EQ(machine.glyphs(4, 40, 2), "██");

    machine.setTime(fake::seconds(3600));
    machine.setTimeLimit(fake::seconds(10));
    const uint64_t later = machine.now();
    playTitleTable(program.console, oneFrame);
    EXPECT_GT(machine.now() - later, fake::seconds(0.12));
}

struct TableCase {
    const char* name;
    std::vector<int16_t> table;
    // Counts blocks, not cells. The blocks of a table must not overlap, since the test counts
    // filled cells and expects two for each block.
    int blocksDrawn;
};

class HandMadeTables : public TitleAnimation, public ::testing::WithParamInterface<TableCase> {};

TEST_P(HandMadeTables, DrawUpToTheirEnd) {
    playTitleTable(program.console, GetParam().table);
    int cells = 0;
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c)
            cells += machine.text(r, c, 1)[0] == static_cast<char>(FULL_BLOCK);
    EXPECT_EQ(cells, 2 * GetParam().blocksDrawn);
}

// The block behind the -1 in the first table must not appear. In NoEndMarker the second block is
// drawn although no frame mark follows it, and in BlockCutShort the colour and row without a
// column draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Format, HandMadeTables,
    ::testing::Values(TableCase{"EndsAtMinusOne", {9, 3, 3, 0, -1, 9, 5, 5, 0}, 1},
                      TableCase{"BlocksOfAFrameTogether", {9, 3, 3, 10, 3, 7, 11, 3, 11, 0, -1}, 3},
                      TableCase{"EmptyTable", {-1}, 0},
                      TableCase{"NoEndMarker", {9, 3, 3, 0, 9, 4, 3}, 2},
                      TableCase{"BlockCutShort", {9, 3, 3, 0, 9, 4}, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(TitleAnimation, ABlockIsTwoFullBlocksInItsColourOnBlack) {
    // Column 79 is the last start at which both cells fit on a screen of 80 columns.
    const int16_t table[] = {9, 7, 79, 0, -1};
    playTitleTable(program.console, table);
    EXPECT_EQ(machine.glyphs(7, 79, 2), "██");
    EXPECT_EQ(machine.attribute(7, 79), 0x09);
    EXPECT_EQ(machine.attribute(7, 80), 0x09);
}

}  // namespace
}  // namespace quorx
