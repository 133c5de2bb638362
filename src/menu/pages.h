#pragma once
// The instruction pages and the information pages.
#include "util/program.h"

namespace quorx {

void showInstructions(Program& program);
void showInformationPages(Program& program);

}  // namespace quorx
