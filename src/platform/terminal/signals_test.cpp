#include "platform/terminal/signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "support/pty_harness.h"

namespace quorx::terminal {
namespace {

using testing::PtyChild;

void say(const char* text) {
    if (::write(1, text, strlen(text)) < 0) _exit(2);
}

// A stop asked for while stops are held waits until they are let go: what was written in
// between comes before the stop, what comes after only once resumed.
TEST(StopsHeld, AStopWaitsUntilTheyAreLetGo) {
    PtyChild child([](int) {
        SignalHandlers handlers(0, 1);
        {
            StopsHeld held;
            raise(SIGTSTP);
            say("HELD ");
        }
        say("AFTER");
        return 0;
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitStopped());
    EXPECT_NE(child.output().find("HELD"), std::string::npos);
    EXPECT_EQ(child.output().find("AFTER"), std::string::npos);
    kill(child.pid(), SIGCONT);
    ASSERT_TRUE(child.readUntil("AFTER"));
    EXPECT_EQ(child.waitExit(), 0);
}

}  // namespace
}  // namespace quorx::terminal
