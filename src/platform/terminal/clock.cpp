/*
 * Reads the system's local time of day and its monotonic clock.
 */
#include "platform/terminal/clock.h"

#include <sys/time.h>

#include <algorithm>
#include <ctime>

namespace quorx::terminal {

uint64_t localMicrosSinceMidnight() {
    timeval now{};
    // One reading supplies both the seconds and the microseconds, so they belong to the same
    // instant.
    gettimeofday(&now, nullptr);
    std::tm local{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    // With seconds held to 59, the result stays below MICROS_PER_DAY.
    uint64_t secondOfDay = static_cast<uint64_t>(local.tm_hour) * 3600 +
                           static_cast<uint64_t>(local.tm_min) * 60 +
                           static_cast<uint64_t>(std::min(local.tm_sec, 59));
    return secondOfDay * MICROS_PER_SECOND + static_cast<uint64_t>(now.tv_usec);
}

uint64_t monotonicMillis() {
    // The division rounds down, so 1999 microseconds is still 1 millisecond.
    return monotonicMicros() / 1000;
}

uint64_t monotonicMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * MICROS_PER_SECOND +
           static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

}  // namespace quorx::terminal
