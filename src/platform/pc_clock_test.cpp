#include "platform/pc_clock.h"

#include <gtest/gtest.h>

namespace quorx {
namespace {

TEST(PcClock, TicksAreWholeCountsOfThePcTick) {
    struct Case {
        uint64_t micros;
        uint32_t ticks;
    } cases[] = {
        {0, 0},
        {54925, 0},  // tick 1 begins at 65536 / 1193182 s = 54925.4 us
        {54926, 1},
        {MICROS_PER_SECOND, 18},            // 18.2 ticks a second
        {3600 * MICROS_PER_SECOND, 65543},  // one hour
        {12 * 3600 * MICROS_PER_SECOND, 786521},
        {MICROS_PER_DAY - 1, TICKS_PER_DAY - 1},  // never TICKS_PER_DAY itself
        {MICROS_PER_DAY, 0},                      // midnight starts the count again
    };
    for (const Case& c : cases) EXPECT_EQ(ticksOfDay(c.micros), c.ticks) << c.micros;
}

TEST(PcClock, TickStartIsTheFirstMicrosecondOfTheTick) {
    for (uint64_t n :
         {uint64_t{1}, uint64_t{7}, uint64_t{18}, uint64_t{65543}, uint64_t{TICKS_PER_DAY - 1}}) {
        EXPECT_EQ(ticksOfDay(tickStartMicros(n)), n) << n;
        EXPECT_EQ(ticksOfDay(tickStartMicros(n) - 1), n - 1) << n;
    }
}

TEST(PcClock, NextTickEdgeIsWhereTheCountMoves) {
    for (uint64_t t : {uint64_t{0}, uint64_t{1}, tickStartMicros(7) - 1, tickStartMicros(7),
                       uint64_t{123456789}, MICROS_PER_DAY - 2}) {
        uint64_t wait = microsToNextTick(t);
        ASSERT_GE(wait, 1u);
        uint64_t edge = t + wait;
        if (edge < MICROS_PER_DAY) {
            EXPECT_EQ(ticksOfDay(edge), ticksOfDay(t) + 1) << t;
            EXPECT_EQ(ticksOfDay(edge - 1), ticksOfDay(t)) << t;
        } else {
            EXPECT_EQ(edge, MICROS_PER_DAY) << t;  // the next edge is midnight
        }
    }
}

TEST(PcClock, SecondsPerTickIsTheTimerPeriod) {
    EXPECT_NEAR(SECONDS_PER_TICK, 0.0549254, 1e-7);
    // The PC's count wraps at 0x1800B0, a little short of the day: its last tick holds the rest.
    EXPECT_NEAR(TICKS_PER_DAY * SECONDS_PER_TICK, 86400.0, 3 * SECONDS_PER_TICK);
}

}  // namespace
}  // namespace quorx
