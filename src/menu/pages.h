#pragma once
// The instruction pages and the information pages: viewers that page through stored pictures.
// Each picture carries its own page number and key hint, so a viewer prints nothing itself.
#include <cstdint>

#include "records/program.h"

namespace quorx {

constexpr int16_t INSTRUCTION_PAGES = 2;
constexpr int16_t INFORMATION_PAGES = 6;

// Both start at page 1 and return on Escape; the last page stays on the screen.
void showInstructions(Program& program);
void showInformationPages(Program& program);

// The picture of one page at destination 0; a number outside 1..2 or 1..6 draws nothing.
// Information page 6 is the one of the program's front end.
void drawInstructionsPage(Program& program, int16_t page);
void drawInformationPage(Program& program, int16_t page);

}  // namespace quorx
