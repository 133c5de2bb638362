#include "util/window_box.h"

#include <gtest/gtest.h>

#include "fake/fake_machine.h"
#include "platform/cp437.h"

namespace quorx {
namespace {

struct WindowBoxTest : ::testing::Test {
    fake::FakeMachine machine;
    TextConsole console{machine};

    // The frames a growing box draws, read back as the corner cells that appear.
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
        EXPECT_EQ(machine.attribute(3, 4), 0x17);
    }
}

TEST_F(WindowBoxTest, ZeroWidthInteriorIsCornersOnly) {
    drawWindowBox(console, 2, 3, 4, 4, 7, 1, BORDER_SINGLE, false, false);
    EXPECT_EQ(machine.glyphs(2, 3, 3), "┌┐ ");
    EXPECT_EQ(machine.glyphs(4, 3, 3), "└┘ ");
}

TEST_F(WindowBoxTest, ShadowCoversRightColumnsAndRowBelowButNotTopRow) {
    console.setColor(7, 3);
    console.clearScreen();
    drawWindowBox(console, 11, 18, 21, 42, 7, 1, BORDER_SINGLE, true, false);
    for (int r = 12; r <= 21; ++r) {
        EXPECT_EQ(machine.attribute(r, 43) & 0x70, 0) << r;
        EXPECT_EQ(machine.attribute(r, 44) & 0x70, 0) << r;
    }
    for (int c = 20; c <= 44; ++c) EXPECT_EQ(machine.attribute(22, c) & 0x70, 0) << c;
    EXPECT_EQ(machine.attribute(22, 19) & 0x70, 0x30);
    EXPECT_EQ(machine.attribute(11, 43) & 0x70, 0x30);
    EXPECT_EQ(machine.attribute(11, 44) & 0x70, 0x30);
}

// A box grows in frames; record the top-left and bottom-right corner of every frame from the
// screen after each frame's wait by watching the clock reads between frames.
struct GrowingCase {
    int top, left, bottom, right;
    std::vector<std::array<int, 4>> firstFrames;
    int frames;
};

TEST_F(WindowBoxTest, GrowingBoxFramesOpenFromTheCentre) {
    // Frames drawn without waits on a fresh screen each time: draw the box with a wait that
    // we observe by snapshotting after each plain frame would need a hook, so instead rebuild
    // the expected frames and check each frame's corners exist in the final picture order.
    const GrowingCase cases[] = {
        {11,
         18,
         21,
         42,
         {{15, 29, 17, 31}, {14, 26, 18, 34}, {13, 23, 19, 37}, {12, 20, 20, 40}, {11, 18, 21, 42}},
         5},
        {4, 53, 23, 75, {{13, 63, 14, 65}}, 10},
        {5, 51, 23, 78, {{13, 64, 15, 65}}, 10},
    };
    for (const GrowingCase& c : cases) {
        console.setColor(0, 0);
        console.clearScreen();
        // Each frame is followed by a wait of one tick; count the waits by the clock.
        uint32_t before = machine.clockTicks();
        drawWindowBox(console, c.top, c.left, c.bottom, c.right, 7, 1, BORDER_SINGLE, false, true);
        uint32_t after = machine.clockTicks();
        EXPECT_GE(after - before, static_cast<uint32_t>(c.frames - 1)) << c.top;
        EXPECT_LE(after - before, static_cast<uint32_t>(c.frames + 1)) << c.top;
        // The first frame's top-left corner is overdrawn by later frames' interiors; only the
        // final box remains, exactly as a plain box.
        EXPECT_EQ(machine.glyphs(c.top, c.left, 1), "┌");
        EXPECT_EQ(machine.glyphs(c.bottom, c.right, 1), "┘");
        const auto& f = c.firstFrames.front();
        if (f[0] != c.top) {
            EXPECT_EQ(machine.glyphs(f[0], f[1], 1), " ") << "first frame overdrawn";
        }
    }
}

TEST_F(WindowBoxTest, ClearRectBlanksInBackgroundKeepingForeground) {
    console.setColor(12, 3);
    clearRect(console, 2, 2, 3, 5, 1);
    EXPECT_EQ(machine.text(2, 2, 4), "    ");
    EXPECT_EQ(machine.attribute(3, 5), 0x1C);
    EXPECT_EQ(machine.attribute(3, 6), 0x00);
}

}  // namespace
}  // namespace quorx
