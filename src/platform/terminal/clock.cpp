#include "platform/terminal/clock.h"

#include <sys/time.h>

#include <algorithm>
#include <ctime>

#include "platform/machine.h"

namespace quorx::terminal {

namespace {
// One tick is 65536 / 1193182 s.
constexpr uint64_t TICK_NUMERATOR = 1193182;
constexpr uint64_t TICK_DENOMINATOR = 65536 * MICROS_PER_SECOND;
}  // namespace

uint32_t ticksOfDay(uint64_t microsSinceMidnight) {
    uint64_t ofDay = microsSinceMidnight % MICROS_PER_DAY;
    auto ticks = static_cast<uint32_t>(ofDay * TICK_NUMERATOR / TICK_DENOMINATOR);
    // The day's last fraction of a tick still counts as the last tick.
    return std::min<uint32_t>(ticks, TICKS_PER_DAY - 1);
}

uint64_t microsToNextTick(uint64_t microsSinceMidnight) {
    uint64_t ofDay = microsSinceMidnight % MICROS_PER_DAY;
    uint64_t next = ofDay * TICK_NUMERATOR / TICK_DENOMINATOR + 1;
    // First microsecond of the next tick: ceil(next * DEN / NUM).
    uint64_t edge = (next * TICK_DENOMINATOR + TICK_NUMERATOR - 1) / TICK_NUMERATOR;
    edge = std::min(edge, MICROS_PER_DAY);
    return std::max<uint64_t>(edge - ofDay, 1);
}

uint64_t localMicrosSinceMidnight() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    uint64_t secondOfDay = static_cast<uint64_t>(local.tm_hour) * 3600 +
                           static_cast<uint64_t>(local.tm_min) * 60 +
                           static_cast<uint64_t>(std::min(local.tm_sec, 59));
    return secondOfDay * MICROS_PER_SECOND + static_cast<uint64_t>(now.tv_usec);
}

uint64_t monotonicMillis() {
    return monotonicMicros() / 1000;
}

uint64_t monotonicMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * MICROS_PER_SECOND +
           static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

}  // namespace quorx::terminal
