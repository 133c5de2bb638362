#pragma once
// The PC's time-of-day clock: whole ticks of 65536 / 1193182 s since midnight. Pure functions of
// a time of day in microseconds, shared by every backend and the fake machine of the tests.
#include <algorithm>
#include <cstdint>

namespace quorx {

constexpr uint64_t MICROS_PER_SECOND = 1000000;
constexpr uint64_t MICROS_PER_DAY = 86400 * MICROS_PER_SECOND;

// The PC's timer runs at 1193182 Hz and ticks every 65536 counts: 0x1800B0 ticks a day.
constexpr uint64_t PIT_HZ = 1193182;
constexpr uint64_t PIT_COUNTS_PER_TICK = 65536;
constexpr uint32_t TICKS_PER_DAY = 0x1800B0;
constexpr double SECONDS_PER_TICK = double(PIT_COUNTS_PER_TICK) / double(PIT_HZ);

namespace pc_clock_detail {
// ticks = micros * TICK_NUMERATOR / TICK_DENOMINATOR
constexpr uint64_t TICK_NUMERATOR = PIT_HZ;
constexpr uint64_t TICK_DENOMINATOR = PIT_COUNTS_PER_TICK * MICROS_PER_SECOND;
}  // namespace pc_clock_detail

// Whole PC ticks since midnight for a time of day in microseconds, 0 .. TICKS_PER_DAY - 1.
// A time past the day is taken modulo the day.
constexpr uint32_t ticksOfDay(uint64_t microsSinceMidnight) {
    using namespace pc_clock_detail;
    const uint64_t ofDay = microsSinceMidnight % MICROS_PER_DAY;
    const auto ticks = static_cast<uint32_t>(ofDay * TICK_NUMERATOR / TICK_DENOMINATOR);
    // The day's last fraction of a tick still counts as the last tick.
    return std::min<uint32_t>(ticks, TICKS_PER_DAY - 1);
}

// The first microsecond of the day at which tick n has begun (n * 65536 / 1193182 s, rounded up).
constexpr uint64_t tickStartMicros(uint64_t n) {
    using namespace pc_clock_detail;
    return (n * TICK_DENOMINATOR + TICK_NUMERATOR - 1) / TICK_NUMERATOR;
}

// Microseconds from a time of day to the start of the next PC tick (at least 1); the next edge
// after the day's last tick is midnight.
constexpr uint64_t microsToNextTick(uint64_t microsSinceMidnight) {
    using namespace pc_clock_detail;
    const uint64_t ofDay = microsSinceMidnight % MICROS_PER_DAY;
    const uint64_t next = ofDay * TICK_NUMERATOR / TICK_DENOMINATOR + 1;
    const uint64_t edge = std::min(tickStartMicros(next), MICROS_PER_DAY);
    return std::max<uint64_t>(edge - ofDay, 1);
}

}  // namespace quorx
