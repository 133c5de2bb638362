#include "platform/terminal/idle_waits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorx::terminal {
namespace {

// A simulated machine: a clock in ticks, reads that wait to the next tick edge whenever the
// policy lets them, and a record of the reads that waited.
struct SimulatedMachine {
    IdleWaits waits;
    uint32_t tick = 100;
    uint32_t lastTick = 100;
    int waited = 0;

    void waitIfAllowed() {
        if (!waits.mayWait()) return;
        ++waited;
        waits.onWaited();
        if (waits.clockInUse()) ++tick;  // the wait ends at the tick edge
    }
    void readInput() {
        waits.onRead(false);
        waitIfAllowed();
    }
    uint32_t readClock() {
        waits.onClockRead(tick != lastTick);
        if (tick == lastTick) {
            waitIfAllowed();
            waits.onClockRead(tick != lastTick);
        }
        lastTick = tick;
        return tick;
    }
};

// The PC's wait: two readings a pass (start, then a further reading against the delay).
int waitTicks(SimulatedMachine& m, uint32_t delayTicks) {
    const uint32_t start = m.readClock();
    while (m.readClock() >= start && m.readClock() - start <= delayTicks) {
    }
    return static_cast<int>(m.tick - start);
}

TEST(IdleWaits, AClockWaitLastsAsManyTicksAsSpinningWould) {
    // Spinning, a wait of n whole ticks ends at the edge that makes the difference n + 1.
    for (uint32_t delay : {0u, 1u, 2u, 6u}) {
        SimulatedMachine m;
        EXPECT_EQ(waitTicks(m, delay), static_cast<int>(delay) + 1) << delay;
        EXPECT_EQ(m.waited, static_cast<int>(delay) + 1) << "one wait for each tick";
    }
}

TEST(IdleWaits, AGameLoopWaitsOnceATickAndOnlyAfterSeveralEmptyReads) {
    SimulatedMachine m;
    for (int step = 0; step < 10; ++step) {
        const uint32_t t0 = m.readClock();
        int passes = 0;
        for (;;) {
            ++passes;
            m.readInput();  // key
            m.readInput();  // shift state
            m.readInput();  // mouse
            if (m.readClock() < t0) break;
            if (m.readClock() - t0 > 0) break;
        }
        EXPECT_LE(passes, 3) << step;
    }
    EXPECT_EQ(m.tick, 110u);
    EXPECT_EQ(m.waited, 10);
}

TEST(IdleWaits, ALoopThatReadsNoClockWaitsWithoutATickLimit) {
    IdleWaits waits;
    for (int i = 0; i < IdleWaits::QUIET_READS - 1; ++i) {
        waits.onRead(false);
        EXPECT_FALSE(waits.mayWait()) << i;
    }
    waits.onRead(false);
    EXPECT_TRUE(waits.mayWait());
    EXPECT_FALSE(waits.clockInUse());
    waits.onWaited();
    waits.onRead(false);
    EXPECT_TRUE(waits.mayWait()) << "every empty read may wait again";
    waits.onRead(true);
    EXPECT_FALSE(waits.mayWait()) << "news: the program has work to do";
}

TEST(IdleWaits, AfterAWaitToTheTickEdgeNoReadWaitsUntilTheClockIsRead) {
    IdleWaits waits;
    waits.onClockRead(true);
    for (int i = 0; i < IdleWaits::QUIET_READS; ++i) waits.onRead(false);
    ASSERT_TRUE(waits.mayWait());
    ASSERT_TRUE(waits.clockInUse());
    waits.onWaited();
    for (int i = 0; i < 100; ++i) {
        waits.onRead(false);
        ASSERT_FALSE(waits.mayWait()) << i;
    }
    waits.onClockRead(false);
    EXPECT_TRUE(waits.mayWait());
}

TEST(IdleWaits, TheClockIsNoLongerInUseOnceALoopStopsReadingIt) {
    IdleWaits waits;
    waits.onClockRead(false);
    for (int i = 0; i < IdleWaits::CLOCK_LOOP_READS - 1; ++i) waits.onRead(false);
    EXPECT_TRUE(waits.clockInUse());
    waits.onRead(false);
    EXPECT_FALSE(waits.clockInUse());
}

}  // namespace
}  // namespace quorx::terminal
