// The title at start-up, seen from the whole program: keys typed while it plays wait for the
// main menu.
#include <gtest/gtest.h>

#include "program_run.h"

namespace quorx::scenario {
namespace {

TEST(Title, AQTypedDuringTheTitleQuitsAsSoonAsTheMenuIsUp) {
    ProgramRun run;
    const uint64_t start = run.machine.now();
    // The title takes over a second and a half; the key comes in its first half second.
    run.machine.typeKeyAt(start + fake::seconds(0.5), "q");
    ASSERT_EQ(run.runFor(30), 0);
    EXPECT_EQ(run.machine.pendingKeys(), 0u);
    EXPECT_EQ(run.machine.text(2, 29, 21), "Thank You For Playing");
    // It ended right after the title: well under a second more.
    EXPECT_LT(run.machine.now() - start, fake::seconds(3.5));
    EXPECT_GT(run.machine.now() - start, fake::seconds(1.5));
}

}  // namespace
}  // namespace quorx::scenario
