#include "platform/terminal/mouse_emulation.h"

namespace quorx::terminal {
namespace {

constexpr int CELL = MOUSE_PIXELS_PER_CELL;  // the driver's pixels to a cell, each way

constexpr int REPORT_LEFT = 0;
constexpr int REPORT_RIGHT = 2;
constexpr int REPORT_NONE = 3;

}  // namespace

void feedMouseReport(const MouseReport& report, pc::PcInput& input) {
    input.pointerAt(report.column * CELL, report.row * CELL);
    uint16_t bit = 0;
    if (report.button == REPORT_LEFT) bit = MOUSE_BUTTON_LEFT;
    if (report.button == REPORT_RIGHT) bit = MOUSE_BUTTON_RIGHT;
    if (report.button == REPORT_NONE) {
        // Motion with no button held, or a release that does not say which: all are up.
        input.buttonUp(MOUSE_BUTTON_LEFT | MOUSE_BUTTON_RIGHT);
    } else if (report.press) {
        input.buttonDown(bit);
    } else {
        input.buttonUp(bit);
    }
}

}  // namespace quorx::terminal
