#pragma once
// The game's random draws, INT(R * k + c) with a fresh R each time.
#include <cmath>

#include "services/text_console.h"

namespace quorx {

// Worked in double so that R just below 1 can never round up to k + c.
inline int randomInt(TextConsole& console, double k, double c) {
    return static_cast<int>(std::floor(static_cast<double>(console.randomUnit()) * k + c));
}

}  // namespace quorx
