/*
 * Checks the tick arithmetic that the terminal's clock header brings in from pc_clock.h. Tick
 * starts are worked out here independently, then used to probe the count and the wait on both
 * sides of an edge.
 */
#include "platform/terminal/clock.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace quorx::terminal {
namespace {

// Tick n starts at n * 65536 / 1193182 s.
uint64_t tickStart(uint64_t n) {
    // Adding one less than the divisor rounds up: tick 1 starts at 54925.4 microseconds, so this
    // gives 54926.
    return (n * 65536 * MICROS_PER_SECOND + 1193181) / 1193182;
}

TEST(PcClock, TicksAreWholeCountsOfThePcTick) {
    struct Case {
        uint64_t micros;
        uint32_t ticks;
    } cases[] = {
        {0, 0},
        {tickStart(1) - 1, 0},
        {tickStart(1), 1},
        {MICROS_PER_SECOND, 18},            // 18.2 ticks a second
        {3600 * MICROS_PER_SECOND, 65543},  // one hour
        {12 * 3600 * MICROS_PER_SECOND, 786521},
        {MICROS_PER_DAY - 1, TICKS_PER_DAY - 1},  // never TICKS_PER_DAY itself
        {MICROS_PER_DAY, 0},                      // midnight starts the count again
    };
    for (const Case& c : cases) EXPECT_EQ(ticksOfDay(c.micros), c.ticks) << c.micros;
}

TEST(PcClock, NextTickEdgeIsWhereTheCountMoves) {
    // The samples fall at midnight, just before an edge, exactly on one, in mid-tick and in the
    // day's last tick.
    for (uint64_t t : {uint64_t{0}, uint64_t{1}, tickStart(7) - 1, tickStart(7),
                       uint64_t{123456789}, MICROS_PER_DAY - 2}) {
        uint64_t wait = microsToNextTick(t);
        ASSERT_GE(wait, 1u);
        uint64_t edge = t + wait;
        // Two microseconds before midnight the wait is 2, and the count drops to 0 instead of
        // rising, so that case is checked apart.
        if (edge < MICROS_PER_DAY) {
            EXPECT_EQ(ticksOfDay(edge), ticksOfDay(t) + 1) << t;
            EXPECT_EQ(ticksOfDay(edge - 1), ticksOfDay(t)) << t;
        } else {
            EXPECT_EQ(edge, MICROS_PER_DAY) << t;  // the next edge is midnight
        }
    }
}

}  // namespace
}  // namespace quorx::terminal
