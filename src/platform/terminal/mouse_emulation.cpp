#include "platform/terminal/mouse_emulation.h"

namespace quorx::terminal {
namespace {

constexpr int REPORT_LEFT = 0;
constexpr int REPORT_RIGHT = 2;
constexpr int REPORT_NONE = 3;

}  // namespace

void EmulatedMouse::onReport(const MouseReport& report) {
    moveTo(report.column, report.row);
    pressOrRelease(report);
}

void EmulatedMouse::moveTo(int column, int row) {
    if (cellKnown_) driver_.moveBy((column - column_) * CELL, (row - row_) * CELL);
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
        driver_.releaseAll();
    } else if (report.press) {
        driver_.press(bit);
    } else {
        driver_.release(bit);
    }
}

}  // namespace quorx::terminal
