#pragma once
// The clocks of the system the program runs on, for the hosts that read them from the C++
// library (the terminal and the window; the page takes them from the browser).
#include <cstdint>

namespace quorx::pc {

// The local time of day in microseconds since midnight; a leap second counts as the minute's
// last second.
uint64_t localMicrosSinceMidnight();
// A steady clock in microseconds, for blinking and deadlines.
uint64_t steadyMicros();

}  // namespace quorx::pc
