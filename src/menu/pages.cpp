#include "menu/pages.h"

namespace quorx {

void showInstructions(Program&) {}
void showInformationPages(Program&) {}

}  // namespace quorx
