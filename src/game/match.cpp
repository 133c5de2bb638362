#include "game/match.h"

namespace quorx {

void playMatch(Program&) {}

}  // namespace quorx
