#pragma once
// The terminal's mouse reports, adapted to the machine's DOS mouse. A terminal reports cells and
// cannot move the pointer, so the driver's virtual position moves by the cells the pointer crosses
// (8 of the driver's pixels to a cell: the host's steps); function 4 can then put it anywhere,
// which the program's re-centring needs.
#include "platform/pc/pc_input.h"
#include "platform/terminal/input_decoder.h"

namespace quorx::terminal {

// The terminal's pointer steps: the driver's own pixels, 8 to a cell each way.
constexpr pc::MouseCellSteps TERMINAL_MOUSE_STEPS{};

// A report from the terminal: motion by the cells crossed, buttons from presses and releases.
void feedMouseReport(const MouseReport& report, pc::PcInput& input);

}  // namespace quorx::terminal
