#include "menu/main_menu.h"

namespace quorx {

void runProgram(Program& program) { program.console.endProgram(0); }
void setDefaults(Settings&) {}
void loadMenuTables(TextTables&) {}
void drawMainMenuBackground(Program&) {}

}  // namespace quorx
