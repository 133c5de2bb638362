#include "platform/terminal/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>

#include "support/pty_harness.h"

namespace quorx::terminal {
namespace {

using testing::PtyChild;

void say(const char* text) {
    if (::write(1, text, strlen(text)) < 0) _exit(2);
}

// While the handlers are installed a stop, a resume or a resize waits for a wait: what was
// written before it comes before the stop, and the wait (ppoll with insideWaits) lets it in.
TEST(SignalHandlers, StopsResumesAndResizesComeOnlyInsideWaits) {
    PtyChild child([](int) {
        SignalHandlers handlers(0, 1);
        raise(SIGWINCH);
        raise(SIGTSTP);
        say(handlers.takeResized() ? "TOO SOON " : "HELD ");
        pollfd none{-1, 0, 0};
        const timespec briefly{0, 1'000'000};
        // Stops in a wait; a wait lets one signal in, and the resume comes while the stop's
        // handler runs: the next waits let in the rest.
        bool resized = false, resumed = false;
        for (int i = 0; i < 100 && !(resized && resumed); ++i) {
            ppoll(&none, 1, &briefly, &handlers.insideWaits());
            resized = handlers.takeResized() || resized;
            resumed = handlers.takeResumed() || resumed;
        }
        say(resized && resumed ? "AFTER" : "LOST");
        return 0;
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitStopped());
    EXPECT_NE(child.output().find("HELD"), std::string::npos) << child.output();
    EXPECT_EQ(child.output().find("AFTER"), std::string::npos);
    kill(child.pid(), SIGCONT);
    ASSERT_TRUE(child.readUntil("AFTER")) << child.output();
    EXPECT_EQ(child.waitExit(), 0);
}

// The mask from before comes back with the handlers' end.
TEST(SignalHandlers, TheMaskFromBeforeComesBack) {
    sigset_t before, after;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    std::optional<SignalHandlers> handlers(std::in_place, 0, 1);
    handlers.reset();
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    for (int sig : {SIGTSTP, SIGCONT, SIGWINCH})
        EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << strsignal(sig);
}

}  // namespace
}  // namespace quorx::terminal
