#pragma once
// The screen that rebinds the sixteen movement keys. `controlsCell` is the highlighted cell
// 1..16, or MENU_BACK once the user has asked to leave.
#include <cstdint>

#include "records/program.h"

namespace quorx {

void configureControls(Program& program);

// All sixteen key cells, the highlighted one yellow on magenta.
void drawKeyCells(Program& program, const int16_t& controlsCell);
// Moves the highlight for Up (72), Down (80), Left (75) or Right (77); any other code, or a
// cell outside 1..16, changes nothing.
void moveKeyCell(int16_t& controlsCell, int scanCode);

}  // namespace quorx
