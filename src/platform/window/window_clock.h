#pragma once
// The clocks the window reads: the local time of day (for the PC's time-of-day ticks) and a
// steady clock (for blinking).
#include <cstdint>

namespace quorx::window {

uint64_t localMicrosSinceMidnight();
uint64_t steadyMicros();

}  // namespace quorx::window
