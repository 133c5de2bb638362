// The title at start-up, seen from the whole program: keys typed while it plays wait for the
// main menu, which follows the title's last frame at once.
#include <gtest/gtest.h>

#include "menu/title_animation.h"
#include "program_run.h"

namespace quorx::scenario {
namespace {

// How long the title alone takes on the fake clock.
uint64_t titleDuration() {
    fake::FakeMachine machine;
    Program program{machine};
    const uint64_t start = machine.now();
    playTitleAnimation(program);
    return machine.now() - start;
}

TEST(Title, AQTypedDuringTheTitleQuitsAsSoonAsTheMenuIsUp) {
    ProgramRun run;
    const uint64_t start = run.machine.now();
    uint64_t taken = 0;
    run.machine.setKeyHook([&](fake::FakeMachine& m, const KeyCode&) { taken = m.now(); });
    // The key comes in the title's first half second.
    run.machine.typeKeyAt(start + fake::seconds(0.5), "q");
    ASSERT_EQ(run.runFor(30), 0);
    EXPECT_EQ(run.machine.pendingKeys(), 0u);
    EXPECT_EQ(run.machine.text(2, 29, 21), "Thank You For Playing");
    // Taken by the menu's first polls: no pause between the title's last frame and the menu.
    const uint64_t title = titleDuration();
    EXPECT_GT(title, fake::seconds(1.5));
    EXPECT_GE(taken - start, title);
    EXPECT_LT(taken - start, title + fake::seconds(0.01));
}

}  // namespace
}  // namespace quorx::scenario
