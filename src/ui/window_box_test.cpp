/*
 * Checks box drawing by reading characters and colour attributes back from the fake machine's
 * page. Each test starts on a screen cleared to attribute 0, and some repaint it in another
 * background so that black shadow cells stand out. The growth tests watch the page through the
 * machine's clock hook, which runs while the drawing code waits between frames.
 */
#include "ui/window_box.h"

#include <gtest/gtest.h>

#include "fake/fake_machine.h"

namespace quorx {
namespace {

struct WindowBoxTest : ::testing::Test {
    // Must be declared before console, which is constructed from it.
    fake::FakeMachine machine;
    TextConsole console{machine};

    void SetUp() override {
        console.setColor(0, 0);
        console.clearScreen();
    }
};

TEST_F(WindowBoxTest, PlainBoxBordersOfEveryStyle) {
    struct Case {
        int style;
        const char* top;
        const char* middle;
        const char* bottom;
    };
    for (const Case& c :
         {Case{BORDER_NONE, "    ", "    ", "    "}, Case{BORDER_SINGLE, "┌──┐", "│  │", "└──┘"},
          Case{BORDER_DOUBLE, "╔══╗", "║  ║", "╚══╝"},
          Case{BORDER_SOLID, "████", "█  █", "████"}}) {
        drawWindowBox(console, 2, 3, 4, 6, 7, 1, c.style, false, false);
        EXPECT_EQ(machine.glyphs(2, 3, 4), c.top) << c.style;
        EXPECT_EQ(machine.glyphs(3, 3, 4), c.middle) << c.style;
        EXPECT_EQ(machine.glyphs(4, 3, 4), c.bottom) << c.style;
        // An interior cell: background 1 in the high four bits, foreground 7 in the low four.
        EXPECT_EQ(machine.attribute(3, 4), 0x17);
    }
}

TEST_F(WindowBoxTest, ZeroWidthInteriorIsCornersOnly) {
    drawWindowBox(console, 2, 3, 4, 4, 7, 1, BORDER_SINGLE, false, false);
    // Columns 3 and 4 hold the corners; the third cell, column 5, lies outside the box and stays
    // blank.
    EXPECT_EQ(machine.glyphs(2, 3, 3), "┌┐ ");
    EXPECT_EQ(machine.glyphs(4, 3, 3), "└┘ ");
}

TEST_F(WindowBoxTest, ShadowCoversRightColumnsAndRowBelowButNotTopRow) {
    console.setColor(7, 3);
    console.clearScreen();
    drawWindowBox(console, 11, 18, 21, 42, 7, 1, BORDER_SINGLE, true, false);
    for (int r = 12; r <= 21; ++r) {
        // The mask 0x70 keeps only the background bits, so the shadow's foreground does not matter
        // here.
        EXPECT_EQ(machine.attribute(r, 43) & 0x70, 0) << r;
        EXPECT_EQ(machine.attribute(r, 44) & 0x70, 0) << r;
    }
    for (int c = 20; c <= 44; ++c) EXPECT_EQ(machine.attribute(22, c) & 0x70, 0) << c;
    // These cells border on the shadow but keep background 3: the row below starts its shadow at
    // column 20, and the right-hand shadow starts at row 12.
    EXPECT_EQ(machine.attribute(22, 19) & 0x70, 0x30);
    EXPECT_EQ(machine.attribute(11, 43) & 0x70, 0x30);
    EXPECT_EQ(machine.attribute(11, 44) & 0x70, 0x30);
}

// The frames of a growing box, as (top, left, bottom, right), read off the page at each of
// the waits that follow the frames.
std::vector<std::array<int, 4>> growingFrames(fake::FakeMachine& machine, TextConsole& console,
                                              int top, int left, int bottom, int right) {
    std::vector<std::array<int, 4>> frames;
    uint64_t seen = machine.page().version();
    machine.setClockHook([&](fake::FakeMachine& m) {
        // One wait can read the clock many times; an unchanged page version means this frame is
        // already recorded.
        if (m.page().version() == seen) return;
        seen = m.page().version();
        std::array<int, 4> f{};
        for (int r = 1; r <= SCREEN_ROWS; ++r)
            for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
                // Each larger frame blanks the corners of the one before, so the page holds a
                // single pair. Corner glyphs left from an earlier box would be picked up too,
                // hence the clearing between calls.
                if (m.page().character(r, c) == 0xDA) f[0] = r, f[1] = c;
                if (m.page().character(r, c) == 0xD9) f[2] = r, f[3] = c;
            }
        frames.push_back(f);
    });
    drawWindowBox(console, top, left, bottom, right, 7, 1, BORDER_SINGLE, false, true);
    // The hook refers to this function's locals, so it must be gone before they are.
    machine.setClockHook(nullptr);
    return frames;
}

TEST_F(WindowBoxTest, GrowingBoxOpensFromTheCentreFrameByFrame) {
    using Frames = std::vector<std::array<int, 4>>;
    // Nine interior rows give 9 / 2 = 4 growth steps, hence five frames.
    EXPECT_EQ(growingFrames(machine, console, 11, 18, 21, 42), (Frames{{15, 29, 17, 31},
                                                                       {14, 26, 18, 34},
                                                                       {13, 23, 19, 37},
                                                                       {12, 20, 20, 40},
                                                                       {11, 18, 21, 42}}));
    console.setColor(0, 0);
    console.clearScreen();
    // Eighteen interior rows give nine steps and ten frames. With an even number of rows the first
    // frame's borders are adjacent, rows 13 and 14.
    Frames colorList = growingFrames(machine, console, 4, 53, 23, 75);
    ASSERT_EQ(colorList.size(), 10u);
    EXPECT_EQ(colorList.front(), (std::array<int, 4>{13, 63, 14, 65}));  // no interior row
    EXPECT_EQ(colorList.back(), (std::array<int, 4>{4, 53, 23, 75}));
    console.setColor(0, 0);
    console.clearScreen();
    Frames controls = growingFrames(machine, console, 5, 51, 23, 78);
    EXPECT_EQ(controls.front(), (std::array<int, 4>{13, 64, 15, 65}));  // two columns wide
}

// Compares whole pages, so a border or shadow cell left behind by a smaller frame would show up as
// a difference.
TEST_F(WindowBoxTest, GrowingBoxEndsExactlyAsAPlainBox) {
    console.setColor(7, 3);
    console.clearScreen();
    drawWindowBox(console, 11, 18, 21, 42, 7, 1, BORDER_SINGLE, true, true);
    const auto grown = machine.page().bytes();
    console.setColor(7, 3);
    console.clearScreen();
    drawWindowBox(console, 11, 18, 21, 42, 7, 1, BORDER_SINGLE, true, false);
    EXPECT_EQ(grown, machine.page().bytes());
}

TEST_F(WindowBoxTest, ClearRectBlanksInBackgroundKeepingForeground) {
    console.setColor(12, 3);
    clearRect(console, 2, 2, 3, 5, 1);
    EXPECT_EQ(machine.text(2, 2, 4), "    ");
    // Background 1 from the call with foreground 12 (0xC) from the earlier setColor; column 6 is
    // one past the right edge and stays untouched.
    EXPECT_EQ(machine.attribute(3, 5), 0x1C);
    EXPECT_EQ(machine.attribute(3, 6), 0x00);
}

}  // namespace
}  // namespace quorx
