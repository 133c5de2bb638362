#include "platform/pc/pc_mouse.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace quorx::pc
