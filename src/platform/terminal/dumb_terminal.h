#pragma once
// A terminal that cannot place the cursor (TERM=dumb: an editor's shell buffer, a plain
// printer-like console) would show the page as a stream of escape codes; the game refuses it.
#include <optional>
#include <string>

namespace quorx::terminal {

// True for the TERM values of terminals that cannot place the cursor. An unset or empty TERM
// is not one of them: on a terminal it is most often a real one started with a bare
// environment, and every terminal in use today understands the ANSI sequences the game sends.
bool isDumbTerminal(const std::optional<std::string>& term);

inline constexpr const char* DUMB_TERMINAL_MESSAGE =
    "quorx: this terminal (TERM=dumb) cannot place the cursor; run the game in a terminal "
    "emulator\n";

}  // namespace quorx::terminal
