#pragma once
// The players' bound keys, told to the machine for its game controllers: pad 1 acts as player
// 1's eight keys, pad 2 as player 2's.
#include "records/program.h"

namespace quorx {

void bindGamepads(Program& program);

}  // namespace quorx
