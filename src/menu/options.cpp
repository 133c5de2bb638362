#include "menu/options.h"

namespace quorx {

void togglePlayerCount(Program&) {}
void toggleAllowDiagonals(Program&) {}
void toggleTrailsDisappear(Program&) {}
void toggleObstacles(Program&) {}
void cycleMaxObstacles(Program&) {}
void markChosenItem(Program&) {}
void speedMenu(Program&) {}
void colorMenu(Program&) {}

}  // namespace quorx
