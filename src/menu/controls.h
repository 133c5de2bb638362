#pragma once
// The screen that rebinds the sixteen movement keys.
#include <cstdint>

#include "util/program.h"

namespace quorx {

void configureControls(Program& program);

}  // namespace quorx
