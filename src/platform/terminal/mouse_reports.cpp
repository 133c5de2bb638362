#include "platform/terminal/mouse_reports.h"

namespace quorx::terminal {
namespace {

constexpr int CELL = MOUSE_PIXELS_PER_CELL;  // the driver's pixels to a cell, each way

constexpr int REPORT_LEFT = 0;
constexpr int REPORT_RIGHT = 2;

}  // namespace

void feedMouseReport(const MouseReport& report, pc::PcInput& input) {
    using Kind = MouseReport::Kind;
    input.pointerAt(report.column * CELL, report.row * CELL);
    uint16_t bit = 0;
    if (report.button == REPORT_LEFT) bit = MOUSE_BUTTON_LEFT;
    if (report.button == REPORT_RIGHT) bit = MOUSE_BUTTON_RIGHT;
    if (report.kind == Kind::PRESS) {
        input.buttonDown(bit);
    } else if (report.kind == Kind::RELEASE && report.button == MouseReport::UNKNOWN_BUTTON) {
        // a release that does not say which
        input.buttonUp(MOUSE_BUTTON_LEFT | MOUSE_BUTTON_RIGHT);
    } else if (report.kind == Kind::RELEASE) {
        input.buttonUp(bit);
    }
}

}  // namespace quorx::terminal
