#pragma once
// The PC's time-of-day clock over the local time, and a millisecond clock for input timing.
#include <cstdint>

namespace quorx::terminal {

constexpr uint64_t MICROS_PER_SECOND = 1000000;
constexpr uint64_t MICROS_PER_DAY = 86400 * MICROS_PER_SECOND;

// Whole PC ticks since midnight for a time of day in microseconds, 0 .. TICKS_PER_DAY - 1.
uint32_t ticksOfDay(uint64_t microsSinceMidnight);
// Microseconds from a time of day to the start of the next PC tick (at least 1).
uint64_t microsToNextTick(uint64_t microsSinceMidnight);

// The local time of day in microseconds since midnight.
uint64_t localMicrosSinceMidnight();
// A monotonic clock in milliseconds, for key timing, and in microseconds, for the blink phase.
uint64_t monotonicMillis();
uint64_t monotonicMicros();

}  // namespace quorx::terminal
