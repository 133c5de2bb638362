#pragma once
// The program's own snakes: a random change of course now and then, and a one-cell look-ahead.
#include "records/program.h"

namespace quorx {

// Steers snakes playerCount + 1 to 4, in number order, on the grid as the last step left it.
void steerComputerSnakes(Program& program);

}  // namespace quorx
