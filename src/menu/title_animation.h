#pragma once
#include "util/program.h"

namespace quorx {

constexpr float TITLE_FRAME_DELAY = 0.12f;

// Writes the title word in block letters, all letters growing together, one block per letter
// per frame.
void playTitleAnimation(Program& program);

}  // namespace quorx
