/*
 * Matches the exact name only; an unset TERM compares unequal.
 */
#include "platform/terminal/dumb_terminal.h"

namespace quorx::terminal {

bool isDumbTerminal(const std::optional<std::string>& term) {
    return term == "dumb";
}

}  // namespace quorx::terminal
