#include "menu/controls.h"

namespace quorx {

void configureControls(Program&) {}

}  // namespace quorx
