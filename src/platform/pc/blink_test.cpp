#include "platform/pc/blink.h"

#include <gtest/gtest.h>

namespace quorx::pc {
namespace {

TEST(Blink, PhasesTurnEverySixteenFramesOfSeventyHertz) {
    // 16 frames at 70 Hz end at 228571.4 us: the turn falls on the first whole microsecond past it.
    struct Case {
        uint64_t micros;
        int phase;
    };
    for (const Case c : {Case{0, 0}, Case{228'571, 0}, Case{228'572, 1}, Case{457'142, 1},
                         Case{457'143, 0}, Case{685'714, 0}, Case{685'715, 1}}) {
        EXPECT_EQ(blinkPhase(c.micros), c.phase) << c.micros;
    }
}

TEST(Blink, WaitEndsExactlyAtTheNextTurn) {
    for (uint64_t micros : {uint64_t{0}, uint64_t{1}, uint64_t{228'571}, uint64_t{228'572},
                            uint64_t{300'000}, uint64_t{86'400'000'000}}) {
        const uint64_t wait = microsUntilBlinkTurns(micros);
        ASSERT_GE(wait, 1u);
        EXPECT_EQ(blinkPhase(micros + wait - 1), blinkPhase(micros)) << micros;
        EXPECT_NE(blinkPhase(micros + wait), blinkPhase(micros)) << micros;
    }
}

}  // namespace
}  // namespace quorx::pc
