/*
 * Tests the key reader and the pause on a fake machine that plays back keys, shift states and
 * mouse states at set times. The pause tests compare how long the wait took or what it left in the
 * latches, because the function itself returns nothing.
 */
#include "ui/key_reader.h"

#include <gtest/gtest.h>

#include "fake/fake_machine.h"

namespace quorx {
namespace {

struct KeyReaderTest : ::testing::Test {
    fake::FakeMachine machine;
    TextConsole console{machine};
    MouseDriver mouse{machine};
    // The mouse is present, at x 320 and y 96, with both latches clear.
    MouseState state{MOUSE_PRESENT, 320, 96, 0, 0};
};

TEST_F(KeyReaderTest, TypedKeyComesFirstThenLowestHeldShift) {
    EXPECT_EQ(readKey(console), "");
    machine.setShiftState(SHIFT_BIT_RIGHT | SHIFT_BIT_CTRL);
    machine.typeKeys("A");
    EXPECT_EQ(readKey(console), "A");
    // The first call used up the typed A, so now the held keys count, and right Shift comes before
    // Ctrl.
    EXPECT_EQ(readKey(console), shiftKey(SHIFT_RIGHT));
    EXPECT_EQ(readKey(console), shiftKey(SHIFT_RIGHT));  // every call, no repeat delay
    machine.setShiftState(SHIFT_BIT_ALT | 0xF0);         // lock bits are ignored
    EXPECT_EQ(readKey(console), shiftKey(SHIFT_ALT));
    machine.setShiftState(0xF0);
    EXPECT_EQ(readKey(console), "");
}

TEST_F(KeyReaderTest, LowestHeldShiftBitWins) {
    const std::pair<uint8_t, int> cases[] = {
        {SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT, SHIFT_RIGHT},
        {SHIFT_BIT_LEFT | SHIFT_BIT_CTRL | SHIFT_BIT_ALT, SHIFT_LEFT},
        {SHIFT_BIT_CTRL | SHIFT_BIT_ALT, SHIFT_CTRL},
        {SHIFT_BIT_ALT, SHIFT_ALT},
    };
    for (const auto& [held, index] : cases) {
        machine.setShiftState(held);
        EXPECT_EQ(readKey(console), shiftKey(index)) << int{held};
    }
}

TEST_F(KeyReaderTest, WaitEndsOnPendingKeyOrHeldShift) {
    machine.typeKeys("x");
    waitKeyOrClick(console, mouse, state);
    // The key that ends the wait is taken out of the buffer, so no later reader sees it.
    EXPECT_EQ(machine.pendingKeys(), 0u);
    machine.setShiftState(SHIFT_BIT_CTRL);
    const uint64_t start = machine.now();
    waitKeyOrClick(console, mouse, state);  // the held Ctrl is a key
    EXPECT_LT(machine.now() - start, fake::seconds(0.01));
}

TEST_F(KeyReaderTest, HeldButtonMustBeReleasedAndPressedAgain) {
    machine.setMouse(1, 320, 96);
    // The left button is down at the start, up after 0.1 s, and the right one goes down at 0.2 s.
    // Only that second press may end the wait, and either button will do.
    machine.setMouseAt(machine.now() + fake::seconds(0.1), {0, 320, 96});
    machine.setMouseAt(machine.now() + fake::seconds(0.2), {2, 320, 96});
    uint64_t start = machine.now();
    waitKeyOrClick(console, mouse, state);
    EXPECT_GE(machine.now() - start, fake::seconds(0.2));
    EXPECT_EQ(state.leftLatch, 1);
    EXPECT_EQ(state.rightLatch, 1);
}

TEST_F(KeyReaderTest, ButtonHeldThroughTheWaitLeavesLatchesAlone) {
    machine.setMouse(1, 320, 96);
    machine.typeKeyAt(machine.now() + fake::seconds(0.1), "k");
    waitKeyOrClick(console, mouse, state);
    // The latches are set only after a release has been seen; here the button stays down until the
    // key arrives, so they keep their zeros.
    EXPECT_EQ(state.leftLatch, 0);
    EXPECT_EQ(state.rightLatch, 0);
}

TEST_F(KeyReaderTest, WithoutMouseOnlyKeysEndTheWaitAndTheMouseIsNotRead) {
    state.present = 0;
    machine.typeKeyAt(machine.now() + fake::seconds(0.1), "k");
    waitKeyOrClick(console, mouse, state);
    // With present at 0 the loop skips the driver altogether, which the empty call list proves.
    EXPECT_TRUE(machine.mouseCalls().empty());
    EXPECT_EQ(state.leftLatch, 0);
}

TEST_F(KeyReaderTest, LatchesSetOnceReleaseIsSeenEvenWhenAKeyEndsTheWait) {
    // No button is down, so the first read already counts as the release, and the reads that
    // follow before the key set the latches.
    machine.setMouse(0, 320, 96);
    machine.typeKeyAt(machine.now() + fake::seconds(0.01), "k");
    waitKeyOrClick(console, mouse, state);
    EXPECT_EQ(state.leftLatch, 1);
    EXPECT_EQ(state.rightLatch, 1);
}

}  // namespace
}  // namespace quorx
