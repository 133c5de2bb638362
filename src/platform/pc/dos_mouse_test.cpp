/*
 * Checks the emulated mouse driver through its register calls, once for each size of cell in
 * steps. Motion is given as multiples of the cell's steps while the expected readings are in
 * driver pixels, so the same numbers must hold for both sizes. A Reading holds the buttons, then x
 * and y.
 */
#include "platform/pc/dos_mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "support/mouse_calls.h"

namespace quorx::pc {
namespace {

using mousetest::call;
using mousetest::read;
using mousetest::Reading;
using mousetest::setPosition;

// The driver's rules hold whatever steps a front end moves it in: the terminal's 8 x 8 to a
// cell and the pixel front ends' 9 x 16.
class DosMouseTest : public testing::TestWithParam<MouseCellSteps> {
  protected:
    // Each test gets a new mouse; the test parameter is already set when the fixture's members are
    // built.
    DosMouse mouse{GetParam()};
    int across = GetParam().across;
    int down = GetParam().down;
};

TEST_P(DosMouseTest, StartsAtHome) {
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
}

TEST_P(DosMouseTest, ResetAnswersPresentWithTwoButtonsAndCentres) {
    // Moved away first, so that the reset has something to undo.
    mouse.moveBy(10 * across, 10 * down);
    const RegisterRecord out = call(mouse, MOUSE_FUNCTION_RESET);
    EXPECT_EQ(out.ax, 0xFFFF);
    EXPECT_EQ(out.bx, 2);
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
}

TEST_P(DosMouseTest, TextModeReportsWholeCells) {
    // 325 / 8 is cell 40 and 99 / 8 is cell 12, hence 320 and 96.
    setPosition(mouse, 325, 99);
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
    setPosition(mouse, 17, 23);
    EXPECT_EQ(read(mouse), (Reading{0, 16, 16}));
}

TEST_P(DosMouseTest, MotionOfLessThanACellIsKept) {
    setPosition(mouse, 320, 96);
    // One step short of the next cell each way: the report stays, but the steps must add up with
    // the next motion.
    mouse.moveBy(across - 1, down - 1);
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
    mouse.moveBy(1, 1);
    EXPECT_EQ(read(mouse), (Reading{0, 328, 104}));
    mouse.moveBy(-2 * across, -3 * down);
    EXPECT_EQ(read(mouse), (Reading{0, 312, 80}));
}

TEST_P(DosMouseTest, FunctionFourClampsToTheDriversRange) {
    struct Case {
        int setX, setY, x, y;
    };
    // 700 is held to 639, which lies in the last column, 79 * 8 = 632; 250 is held to 199, in the
    // last row, 24 * 8 = 192.
    for (const Case c : {Case{700, 250, 632, 192}, Case{-5, -1, 0, 0}, Case{700, -20, 632, 0},
                         Case{639, 199, 632, 192}}) {
        setPosition(mouse, c.setX, c.setY);
        EXPECT_EQ(read(mouse), (Reading{0, c.x, c.y})) << c.setX << "," << c.setY;
    }
}

TEST_P(DosMouseTest, MotionIsHeldToTheScreenAndTheWayBackStartsAtTheEdge) {
    // 5000 steps are more than the whole screen in either size of cell. If the excess were kept,
    // one cell of motion back would not show.
    mouse.moveBy(-5000, -5000);
    EXPECT_EQ(read(mouse), (Reading{0, 0, 0}));
    mouse.moveBy(across, down);
    EXPECT_EQ(read(mouse), (Reading{0, 8, 8}));
    mouse.moveBy(5000, 5000);
    EXPECT_EQ(read(mouse), (Reading{0, 632, 192}));
    mouse.moveBy(-across, -down);
    EXPECT_EQ(read(mouse), (Reading{0, 624, 184}));
}

TEST_P(DosMouseTest, MotionGoesOnFromWhereFunctionFourPutThePosition) {
    mouse.moveBy(-5000, 5000);
    setPosition(mouse, 16, 184);
    mouse.moveBy(across, 0);
    EXPECT_EQ(read(mouse), (Reading{0, 24, 184}));
    // x was put at 16, the start of cell 2, and moved one cell on; y stays at 184, the start of
    // cell 23.
    EXPECT_EQ(mouse.stepX(), 3 * across);
    EXPECT_EQ(mouse.stepY(), 23 * down);
}

TEST_P(DosMouseTest, QuickClickIsSeenByTheNextReadOnly) {
    mouse.press(MOUSE_BUTTON_LEFT);
    mouse.release(MOUSE_BUTTON_LEFT);
    EXPECT_EQ(read(mouse).buttons, 1);
    EXPECT_EQ(read(mouse).buttons, 0);
    mouse.press(MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(read(mouse).buttons, 2);
    EXPECT_EQ(read(mouse).buttons, 2);  // held
    mouse.press(MOUSE_BUTTON_LEFT);
    mouse.releaseAll();
    // Only the left press is new since the last read; the right button was already reported and is
    // now up.
    EXPECT_EQ(read(mouse).buttons, 1);
    EXPECT_EQ(read(mouse).buttons, 0);
}

TEST_P(DosMouseTest, OtherFunctionsLeaveTheRegisters) {
    // Function 7 is not one that the emulation answers, so its inputs must come back.
    const RegisterRecord out = call(mouse, 7, 11, 22);
    EXPECT_EQ(out.ax, 7);
    EXPECT_EQ(out.cx, 11);
    EXPECT_EQ(out.dx, 22);
}

INSTANTIATE_TEST_SUITE_P(FrontEndSteps, DosMouseTest,
                         testing::Values(MouseCellSteps{8, 8}, MouseCellSteps{9, 16}),
                         [](const auto& info) {
                             // Gives names such as Cell9x16, as GoogleTest allows only letters,
                             // digits and underscores in them.
                             return "Cell" + std::to_string(info.param.across) + "x" +
                                    std::to_string(info.param.down);
                         });

}  // namespace
}  // namespace quorx::pc
