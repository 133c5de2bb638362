#include "platform/pc/pc_mouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/mouse_calls.h"

namespace quorx::pc {
namespace {

using mousetest::call;
using mousetest::read;
using mousetest::Reading;

constexpr MouseCellSteps IMAGE_PIXELS{.across = 9, .down = 16};

TEST(PcMouse, PointerPositionsMoveByTheCellsCrossed) {
    struct Case {
        int x, y;  // the pointer, in image pixels
        int readX, readY;
    };
    PcMouse mouse(IMAGE_PIXELS);
    call(mouse, 0);
    // The first position only says where the pointer is; then a cell of 9 x 16 image pixels
    // is one of 8 x 8 virtual pixels, reported in whole cells.
    for (const Case c : {Case{100, 100, 320, 96}, Case{108, 100, 320, 96}, Case{109, 100, 328, 96},
                         Case{109, 115, 328, 96}, Case{109, 116, 328, 104}, Case{91, 84, 312, 88},
                         Case{100, 100, 320, 96}}) {
        mouse.pointerAt(c.x, c.y);
        EXPECT_EQ(read(mouse), (Reading{0, c.readX, c.readY})) << c.x << "," << c.y;
    }
}

TEST(PcMouse, SetPositionMovesTheVirtualPositionAndThePointerGoesOnFromWhereItIs) {
    PcMouse mouse(IMAGE_PIXELS);
    call(mouse, 0);
    mouse.pointerAt(700, 390);
    call(mouse, 4, 320, 96);
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
    mouse.pointerAt(709, 390);  // the pointer itself stayed where it was
    EXPECT_EQ(read(mouse), (Reading{0, 328, 96}));
    mouse.forgetPointer();
    mouse.pointerAt(10, 10);  // only says where it is now
    EXPECT_EQ(read(mouse), (Reading{0, 328, 96}));
}

TEST(PcMouse, MotionInPartsOfAStepAddsUp) {
    PcMouse mouse(IMAGE_PIXELS);
    call(mouse, 0);
    for (int i = 0; i < 35; ++i) mouse.pointerMoved(0.25, -0.25);
    EXPECT_EQ(read(mouse), (Reading{0, 320, 88})) << "8.75 image pixels across, -8.75 down";
    mouse.pointerMoved(0.25, 0);
    EXPECT_EQ(read(mouse), (Reading{0, 328, 88})) << "9: one cell across";
}

// Motion from outside may be any double: NaN and infinities are no motion (one NaN would stop
// the mouse for good), huge values move it to the edge and no further, and motion goes on.
TEST(PcMouse, MotionThatIsNotFiniteIsNoneAndHugeMotionStopsAtTheEdge) {
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    struct Case {
        double dx, dy;
        int x, y;
    };
    PcMouse mouse(IMAGE_PIXELS);
    call(mouse, 0);
    for (const Case c : {Case{NOT_A_NUMBER, 9, 320, 96}, Case{9, INFINITE, 320, 96},
                         Case{-INFINITE, 0, 320, 96}, Case{1e300, -1e300, 632, 0},
                         Case{-9, 16, 624, 8}, Case{-1e18, 1e18, 0, 192}, Case{9, -16, 8, 184}}) {
        mouse.pointerMoved(c.dx, c.dy);
        EXPECT_EQ(read(mouse), (Reading{0, c.x, c.y})) << c.dx << "," << c.dy;
    }
    mouse.pointerAt(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
    mouse.pointerAt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_EQ(read(mouse), (Reading{0, 0, 192})) << "places far apart: to the edge, no overflow";
}

// The game's steering: move, and re-centre when near an edge, turn after turn; the pointer
// itself is held to the window (absolute) or moves freely (relative).
TEST(PcMouse, SteeringGoesOnAfterAnyNumberOfTurnsWhileMotionIsRelative) {
    PcMouse mouse(IMAGE_PIXELS);
    call(mouse, 0);
    int moves = 0;
    for (int step = 0; step < 400; ++step) {
        const int before = read(mouse).x;
        mouse.pointerMoved(20, 0);
        const int after = read(mouse).x;
        if (after - before > 10) ++moves;
        if (after > 625) call(mouse, 4, 320, 96);
    }
    EXPECT_GT(moves, 300);
}

// A tap names the cell it landed on for the read that reports its press, and for no other; a
// press of a mouse's button is never a tap, even right after one.
TEST(PcMouse, ATapIsTheCellOfThePressThatTheNextReadReports) {
    PcMouse mouse(IMAGE_PIXELS);
    call(mouse, 0);
    const auto readTap = [&mouse] {
        read(mouse);
        return mouse.tapOfLastRead();
    };
    mouse.tap(9 * 19 + 4, 16 * 21 + 15);  // column 20, row 22
    mouse.press(MOUSE_BUTTON_LEFT);
    mouse.release(MOUSE_BUTTON_LEFT);
    const std::optional<TapCell> tap = readTap();
    ASSERT_TRUE(tap.has_value());
    EXPECT_EQ(tap->row, 22);
    EXPECT_EQ(tap->column, 20);
    EXPECT_FALSE(readTap().has_value()) << "the next read sees no press";

    mouse.tap(0, 0);
    mouse.press(MOUSE_BUTTON_RIGHT);  // a right press is no tap and leaves the tap waiting
    mouse.release(MOUSE_BUTTON_RIGHT);
    EXPECT_FALSE(readTap().has_value());
    mouse.press(MOUSE_BUTTON_LEFT);
    ASSERT_TRUE(readTap().has_value());
    EXPECT_EQ(mouse.tapOfLastRead()->column, 1);
    EXPECT_TRUE(readTap().has_value()) << "held: still the tap's press";
    mouse.release(MOUSE_BUTTON_LEFT);
    mouse.press(MOUSE_BUTTON_LEFT);  // a mouse's button
    EXPECT_FALSE(readTap().has_value());

    mouse.release(MOUSE_BUTTON_LEFT);
    mouse.tap(720 * 2, 400 * 2);  // beyond the picture: held to the screen's last cell
    mouse.press(MOUSE_BUTTON_LEFT);
    ASSERT_TRUE(readTap().has_value());
    EXPECT_EQ(mouse.tapOfLastRead()->row, 25);
    EXPECT_EQ(mouse.tapOfLastRead()->column, 80);
}

}  // namespace
}  // namespace quorx::pc
