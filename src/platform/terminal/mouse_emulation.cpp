/*
 * Moves the DOS driver's virtual pointer by the difference between successive reported cells, then
 * applies any button change, so a press lands at its own report's position.
 */
#include "platform/terminal/mouse_emulation.h"

namespace quorx::terminal {
namespace {

constexpr int CELL = MOUSE_PIXELS_PER_CELL;  // the driver's pixels to a cell, each way

constexpr int REPORT_LEFT = 0;
constexpr int REPORT_RIGHT = 2;

}  // namespace

void EmulatedMouse::onReport(const MouseReport& report) {
    moveTo(report.column, report.row);
    pressOrRelease(report);
}

void EmulatedMouse::moveTo(int column, int row) {
    // Without a known cell there is no difference to take, so the report is only remembered. From
    // (10, 10) to (13, 9) moves by 24 and -8 pixels.
    if (cellKnown_) driver_.moveBy((column - column_) * CELL, (row - row_) * CELL);
    cellKnown_ = true;
    column_ = column;
    row_ = row;
}

void EmulatedMouse::pressOrRelease(const MouseReport& report) {
    using Kind = MouseReport::Kind;
    // Stays 0 for other buttons, such as the middle one.
    uint16_t bit = 0;
    if (report.button == REPORT_LEFT) bit = MOUSE_BUTTON_LEFT;
    if (report.button == REPORT_RIGHT) bit = MOUSE_BUTTON_RIGHT;
    if (report.kind == Kind::PRESS) {
        driver_.press(bit);
    } else if (report.kind == Kind::RELEASE && report.button == MouseReport::UNKNOWN_BUTTON) {
        driver_.releaseAll();  // a release that does not say which button
    } else if (report.kind == Kind::RELEASE) {
        driver_.release(bit);
    }
}

}  // namespace quorx::terminal
