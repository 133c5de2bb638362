/*
 * Reads the system's wall clock and its steady clock and gives both as microsecond counts.
 */
#include "platform/pc/system_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace quorx::pc {

uint64_t localMicrosSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The fraction comes from the same reading as the whole seconds, so the two parts cannot
    // straddle a second boundary.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    // Holding tm_sec to 59 keeps the result below 86,400,000,000 even at 23:59:60.
    const uint64_t secondOfDay = static_cast<uint64_t>(local.tm_hour) * 3600 +
                                 static_cast<uint64_t>(local.tm_min) * 60 +
                                 static_cast<uint64_t>(std::min(local.tm_sec, 59));
    return secondOfDay * 1'000'000 + static_cast<uint64_t>(micros);
}

uint64_t steadyMicros() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace quorx::pc
