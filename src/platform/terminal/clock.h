#pragma once
// The PC's time-of-day clock over the local time, and a millisecond clock for input timing.
#include <cstdint>

#include "platform/pc_clock.h"

namespace quorx::terminal {

// The local time of day in microseconds since midnight.
uint64_t localMicrosSinceMidnight();
// A monotonic clock in milliseconds, for key timing, and in microseconds, for the blink phase.
uint64_t monotonicMillis();
uint64_t monotonicMicros();

}  // namespace quorx::terminal
