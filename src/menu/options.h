#pragma once
// The option items of the main menu and the speed and colour submenus.
#include "records/program.h"

namespace quorx {

void togglePlayerCount(Program& program);
void toggleAllowDiagonals(Program& program);
void toggleTrailsDisappear(Program& program);
void toggleObstacles(Program& program);
void cycleMaxObstacles(Program& program);
void markChosenItem(Program& program);
void speedMenu(Program& program);
void colorMenu(Program& program);

}  // namespace quorx
