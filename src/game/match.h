#pragma once
#include "util/program.h"

namespace quorx {

// Plays rounds until a snake has more than 20 points or a player leaves.
void playMatch(Program& program);

}  // namespace quorx
