#pragma once
#include "records/program.h"

namespace quorx {

// Start-up, the main loop and the exit sequence; ends the program through endProgram.
[[noreturn]] void runProgram(Program& program);

void setDefaults(Settings& settings);
void loadMenuTables(TextTables& tables);
// The main-menu picture over the whole screen.
void drawMainMenuBackground(Program& program);

}  // namespace quorx
