#pragma once
// For the tests: the options of a terminal machine on given descriptors, with a TERM and the rest
// of the environment unset (a UTF-8 locale).
#include <string>

#include "platform/terminal/terminal_host.h"

namespace quorx::terminal::testing {

inline TerminalOptions terminalOptions(int in, int out, int err, std::string term) {
    TerminalOptions options;
    options.inFd = in;
    options.outFd = out;
    options.errFd = err;
    options.environment.term = std::move(term);
    return options;
}

}  // namespace quorx::terminal::testing
