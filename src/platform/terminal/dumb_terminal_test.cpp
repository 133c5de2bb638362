/*
 * Checks which TERM values count as dumb, then runs the host on a pseudo-terminal to see the
 * refusal from outside. The pty's master end shows what the terminal would have received, and a
 * pipe collects the error text.
 */
#include "platform/terminal/dumb_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <utility>

#include "platform/terminal/terminal_host.h"
#include "support/terminal_options.h"

namespace quorx::terminal {
namespace {

TEST(DumbTerminal, OnlyADumbTerminalIsRefused) {
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"dumb", true},   {std::nullopt, false}, {"", false},       {"xterm", false},
        {"linux", false}, {"screen", false},     {"dumber", false}, {"xterm-256color", false},
    };
    for (const auto& [term, dumb] : cases)
        EXPECT_EQ(isDumbTerminal(term), dumb) << term.value_or("unset");
}

TEST(DumbTerminal, RefusedWithOneLineAndNothingSentToTheTerminal) {
    int master = -1, slave = -1, err[2];
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(pipe(err), 0);
    bool ran = false;
    const int status = runOnTerminal(testing::terminalOptions(slave, slave, err[1], "dumb"),
                                     [&](Machine&) { ran = true; });
    // With the write end closed, the read below meets end of file instead of blocking if no
    // message was written.
    close(err[1]);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(ran);
    pollfd fromGame{master, POLLIN, 0};
    // With no timeout, 0 means that no byte is waiting. The slave is still open here, so no
    // hang-up is reported either.
    EXPECT_EQ(poll(&fromGame, 1, 0), 0);
    std::string said(200, '\0');
    const ssize_t n = read(err[0], said.data(), said.size());
    said.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(said, DUMB_TERMINAL_MESSAGE);
    for (int fd : {master, slave, err[0]}) close(fd);
}

}  // namespace
}  // namespace quorx::terminal
