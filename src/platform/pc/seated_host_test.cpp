#include "platform/pc/seated_host.h"

#include <gtest/gtest.h>

#include "platform/pc/pc_machine.h"
#include "support/scripted_host.h"

namespace quorx::pc {
namespace {

// Seats that type what the test gives them, and record the frames they are shown.
struct ScriptedSeats : Seats {
    void show(const Frame& frame) override { frames.push_back(frame.page.character(1, 1)); }
    void giveInput(PcInput& input) override {
        ++gives;
        for (const KeyCode& key : waiting) input.typedKey(key);
        waiting.clear();
    }
    void playerTwoInMatch(bool playing) override { matches.push_back(playing); }

    std::vector<KeyCode> waiting;
    std::vector<uint8_t> frames;
    std::vector<bool> matches;
    int gives = 0;
};

struct SeatedHostTest : ::testing::Test {
    pctest::ScriptedHost host;
    ScriptedSeats seats;
    SeatedHost seated{host, seats};
    PcMachine machine{seated};
};

TEST_F(SeatedHostTest, SeatsSeeEveryFrameTheHostIsShown) {
    machine.colorMemory().setCell(1, 1, 'A', 7);
    EXPECT_EQ(machine.takeKey(), "");
    machine.colorMemory().setCell(1, 1, 'B', 7);
    EXPECT_EQ(machine.takeKey(), "");
    EXPECT_EQ(seats.frames, (std::vector<uint8_t>{'A', 'B'}));
    EXPECT_EQ(host.shown().size(), 2u);
}

// A seat's key waiting when the machine reads is taken at once: the host's wait is skipped.
TEST_F(SeatedHostTest, SeatInputIsTakenBetweenReadsWithoutAWait) {
    machine.takeKey();  // the first read shows the page
    seats.waiting = {charKey(KEY_ENTER)};
    const std::size_t waits = host.waits().size();
    KeyCode key;
    for (int i = 0; i < 3 && key.empty(); ++i) key = machine.takeKey();
    EXPECT_EQ(key, charKey(KEY_ENTER));
    EXPECT_EQ(host.waits().size(), waits) << "no wait while a seat's key was there";
}

// With the seats silent, an idle menu waits as long as it did without them.
TEST_F(SeatedHostTest, SilentSeatsLeaveTheIdleWaitAsItWas) {
    host.after(5 * MICROS_PER_SECOND, [](PcInput& input) { input.typedKey(charKey('x')); });
    KeyCode key;
    while (key.empty()) key = machine.takeKey();
    EXPECT_EQ(key, "x");
    ASSERT_FALSE(host.waits().empty());
    for (const pctest::ScriptedHost::Wait& wait : host.waits())
        EXPECT_EQ(wait.allowed, PcMachine::LONGEST_IDLE_WAIT_MICROS);
    EXPECT_LE(host.waits().size(), 6u);
}

TEST_F(SeatedHostTest, MachineTellsTheSeatsWhenPlayerTwoPlays) {
    machine.playerTwoInMatch(true);
    machine.playerTwoInMatch(false);
    EXPECT_EQ(seats.matches, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace quorx::pc
