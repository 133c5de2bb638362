#include "ui/mouse_reader.h"

#include <gtest/gtest.h>

#include "fake/fake_machine.h"

namespace quorx {
namespace {

struct MouseReaderTest : ::testing::Test {
    fake::FakeMachine machine;
    MouseDriver mouse{machine};
    MouseState state{MOUSE_PRESENT, MOUSE_HOME_X, MOUSE_HOME_Y, 0, 0};

    MouseMove readAt(int16_t buttons, int16_t x, int16_t y, MouseButtons used) {
        machine.setMouse(buttons, x, y);
        return readMouseMove(mouse, state, used);
    }
};

TEST_F(MouseReaderTest, MoveIsTheChangeOfTheLastPosition) {
    const MouseMove move = readAt(0, 300, 120, MouseButtons::BOTH);
    EXPECT_EQ(move.dx, -20);
    EXPECT_EQ(move.dy, 24);
    EXPECT_EQ(state.lastX, 300);
    EXPECT_EQ(state.lastY, 120);
    EXPECT_EQ(readAt(0, 300, 120, MouseButtons::BOTH).dx, 0);
}

TEST_F(MouseReaderTest, PressesAndLatches) {
    struct Step {
        int16_t buttons;
        MouseButtons used;
        MousePress press;
        int16_t leftLatch, rightLatch;
    };
    using enum MouseButtons;
    using enum MousePress;
    const Step steps[] = {
        {1, BOTH, LEFT, 1, 0},         // a fresh left press
        {1, BOTH, NONE, 1, 0},         // held: used already
        {3, BOTH, NONE, 1, 0},         // both buttons: nothing
        {2, BOTH, RIGHT, 1, 1},        // a fresh right press while the left latch stays
        {0, RIGHT_ONLY, NONE, 1, 0},   // a reader of the right button clears only its latch
        {1, RIGHT_ONLY, NONE, 1, 0},   // and ignores the left one
        {2, RIGHT_ONLY, RIGHT, 1, 1},  //
        {0, BOTH, NONE, 0, 0},         // released: both latches clear
        {1, RIGHT_ONLY, NONE, 0, 0},   // an ignored left press sets no latch
        {1, BOTH, LEFT, 1, 0},
    };
    int i = 0;
    for (const Step& s : steps) {
        ++i;
        EXPECT_EQ(readAt(s.buttons, MOUSE_HOME_X, MOUSE_HOME_Y, s.used).press, s.press) << i;
        EXPECT_EQ(state.leftLatch, s.leftLatch) << i;
        EXPECT_EQ(state.rightLatch, s.rightLatch) << i;
    }
}

// The edges by the cells the driver reports in text mode, 8 pixels to a cell.
TEST_F(MouseReaderTest, RecentringNearTheEdges) {
    struct Case {
        int row, column;
        bool nearRows, nearEdges;
    } cases[] = {
        {1, 41, true, true},    {2, 41, true, true},   {3, 41, false, false},
        {23, 41, false, false}, {24, 41, true, true},  {25, 41, true, true},
        {13, 1, false, true},   {13, 2, false, true},  {13, 3, false, false},
        {13, 79, false, false}, {13, 80, false, true},
    };
    for (const Case& c : cases) {
        const auto x = static_cast<int16_t>(MOUSE_PIXELS_PER_CELL * (c.column - 1));
        const auto y = static_cast<int16_t>(MOUSE_PIXELS_PER_CELL * (c.row - 1));
        for (bool allEdges : {false, true}) {
            readAt(0, x, y, MouseButtons::BOTH);
            if (allEdges)
                recentreMouseNearEdges(mouse, state);
            else
                recentreMouseNearRows(mouse, state);
            const bool moved = allEdges ? c.nearEdges : c.nearRows;
            const auto& calls = machine.mouseCalls();
            EXPECT_EQ(calls.back() == MOUSE_FUNCTION_SET_POSITION, moved)
                << c.row << "," << c.column << " " << allEdges;
            if (moved) {
                EXPECT_EQ(machine.mouseNow().y, MOUSE_HOME_Y);
            }
            EXPECT_EQ(state.lastY, moved ? MOUSE_HOME_Y : y) << c.row << "," << c.column;
            // The menu list's rule keeps lastX as read.
            EXPECT_EQ(state.lastX, moved && allEdges ? MOUSE_HOME_X : x)
                << c.row << "," << c.column;
        }
    }
}

}  // namespace
}  // namespace quorx
