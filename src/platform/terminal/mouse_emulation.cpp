#include "platform/terminal/mouse_emulation.h"

#include <algorithm>

namespace quorx::terminal {
namespace {

constexpr uint16_t BUTTON_COUNT = 2;

constexpr int REPORT_LEFT = 0;
constexpr int REPORT_RIGHT = 2;
constexpr int REPORT_NONE = 3;

}  // namespace

void EmulatedMouse::onReport(const MouseReport& report) {
    moveTo(report.column, report.row);
    pressOrRelease(report);
}

void EmulatedMouse::moveTo(int column, int row) {
    if (cellKnown_) setPosition(x_ + (column - column_) * CELL, y_ + (row - row_) * CELL);
    cellKnown_ = true;
    column_ = column;
    row_ = row;
}

void EmulatedMouse::pressOrRelease(const MouseReport& report) {
    uint16_t bit = 0;
    if (report.button == REPORT_LEFT) bit = BUTTON_LEFT;
    if (report.button == REPORT_RIGHT) bit = BUTTON_RIGHT;
    if (report.button == REPORT_NONE) {
        // Motion with no button held, or a release that does not say which: all are up.
        buttons_.release(BUTTON_LEFT | BUTTON_RIGHT);
    } else if (report.press) {
        buttons_.press(bit);
    } else {
        buttons_.release(bit);
    }
}

void EmulatedMouse::setPosition(int x, int y) {
    x_ = std::clamp(x, 0, MAX_X);
    y_ = std::clamp(y, 0, MAX_Y);
}

void EmulatedMouse::interrupt(const RegisterRecord& in, RegisterRecord& out) {
    out = in;
    switch (in.ax) {
        case MOUSE_FUNCTION_RESET:
            out.ax = MOUSE_DRIVER_PRESENT;
            out.bx = BUTTON_COUNT;
            setPosition(MOUSE_HOME_X, MOUSE_HOME_Y);
            break;
        case MOUSE_FUNCTION_READ:
            out.bx = buttons_.read();
            out.cx = static_cast<uint16_t>(x());
            out.dx = static_cast<uint16_t>(y());
            break;
        case MOUSE_FUNCTION_SET_POSITION:
            setPosition(static_cast<int16_t>(in.cx), static_cast<int16_t>(in.dx));
            break;
        default:
            break;
    }
}

}  // namespace quorx::terminal
