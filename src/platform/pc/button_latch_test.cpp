/*
 * Drives a ButtonLatch through presses, releases and reads, to check that a short click reaches
 * exactly one read while a held button reaches each of them.
 */
#include "platform/pc/button_latch.h"

#include <gtest/gtest.h>

namespace quorx::pc {
namespace {

TEST(ButtonLatch, ClickBetweenTwoReadsIsSeenOnceThenReleased) {
    ButtonLatch latch;
    latch.press(1);
    latch.release(1);
    EXPECT_EQ(latch.read(), 1);
    EXPECT_EQ(latch.read(), 0);
}

TEST(ButtonLatch, HeldButtonStaysDownAcrossReads) {
    ButtonLatch latch;
    latch.press(2);
    EXPECT_EQ(latch.read(), 2);
    EXPECT_EQ(latch.read(), 2);
    latch.release(2);
    EXPECT_EQ(latch.read(), 0);
}

TEST(ButtonLatch, TwoClicksInOneReadAreOnePressAndEachButtonKeepsItsOwnState) {
    ButtonLatch latch;
    latch.press(1);
    latch.release(1);
    latch.press(1);
    latch.release(1);
    latch.press(2);
    // 3 is the finished left click (1) together with the right button still held (2); the next
    // read has only the held one.
    EXPECT_EQ(latch.read(), 3);
    EXPECT_EQ(latch.read(), 2);
    EXPECT_EQ(latch.held(), 2);
}

TEST(ButtonLatch, ForgottenPressesAreGoneButAHeldButtonStaysDown) {
    ButtonLatch latch;
    latch.press(1);
    latch.release(1);
    latch.press(2);
    // The right button's press is forgotten too, but it is still held.
    latch.forgetPresses();
    EXPECT_EQ(latch.read(), 2);
    latch.release(2);
    EXPECT_EQ(latch.read(), 0);
}

}  // namespace
}  // namespace quorx::pc
