/*
 * Answers mouse driver calls from a position kept in the front end's own steps. Motion adds steps,
 * function 4 converts driver pixels into them, and function 3 reports whole cells with the latch's
 * buttons. Both ways of moving clamp, so the position stays on the screen.
 */
#include "platform/pc/dos_mouse.h"

#include <algorithm>

namespace quorx::pc {
namespace {

constexpr uint16_t BUTTON_COUNT = 2;
constexpr int COLUMNS = (MOUSE_MAX_X + 1) / MOUSE_PIXELS_PER_CELL;
constexpr int ROWS = (MOUSE_MAX_Y + 1) / MOUSE_PIXELS_PER_CELL;

}  // namespace

// Both step counts must be above zero, because positions are divided by them.
DosMouse::DosMouse(MouseCellSteps steps) : steps_(steps) {
    setPosition(MOUSE_HOME_X, MOUSE_HOME_Y);
}

void DosMouse::moveBy(int dx, int dy) {
    // The limit is the last step inside the last column: 80 * 9 - 1 = 719 for 9 steps to a cell.
    stepX_ = std::clamp(stepX_ + dx, 0, COLUMNS * steps_.across - 1);
    stepY_ = std::clamp(stepY_ + dy, 0, ROWS * steps_.down - 1);
}

TapCell DosMouse::cellAt(int x, int y) const {
    return TapCell{.row = std::clamp(y / steps_.down, 0, ROWS - 1) + 1,
                   .column = std::clamp(x / steps_.across, 0, COLUMNS - 1) + 1};
}

void DosMouse::setPosition(int x, int y) {
    // The driver's own range holds; then its pixels in the front end's steps.
    x = std::clamp(x, 0, MOUSE_MAX_X);
    y = std::clamp(y, 0, MOUSE_MAX_Y);
    // Multiplied first to keep the fraction: 325 at 9 steps gives 365, in column 40 counted from
    // 0.
    stepX_ = x * steps_.across / MOUSE_PIXELS_PER_CELL;
    stepY_ = y * steps_.down / MOUSE_PIXELS_PER_CELL;
}

void DosMouse::interrupt(const RegisterRecord& in, RegisterRecord& out) {
    out = in;
    switch (in.ax) {
        case MOUSE_FUNCTION_RESET:
            out.ax = MOUSE_DRIVER_PRESENT;
            out.bx = BUTTON_COUNT;
            setPosition(MOUSE_HOME_X, MOUSE_HOME_Y);
            break;
        case MOUSE_FUNCTION_READ:
            out.bx = latch_.read();
            out.cx = static_cast<uint16_t>(x());
            out.dx = static_cast<uint16_t>(y());
            break;
        case MOUSE_FUNCTION_SET_POSITION:
            // Read as signed, so 0xFFFB is -5 and clamps to 0.
            setPosition(static_cast<int16_t>(in.cx), static_cast<int16_t>(in.dx));
            break;
        default:
            break;
    }
}

}  // namespace quorx::pc
