/*
 * Alternates writes with polls for room under two deadlines on the monotonic clock. A write that
 * takes bytes moves the stall deadline on, while the total one stays fixed from the start. The
 * descriptor has to be non-blocking meanwhile, or a write could wait past both.
 */
#include "platform/terminal/bounded_write.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace quorx::terminal {
namespace {

int64_t monotonicMicros() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// Waits up to `micros` for room; a signal ends the wait early, which the caller's loop allows.
void waitForRoom(int fd, int64_t micros) noexcept {
    pollfd room{fd, POLLOUT, 0};
    // Rounded up to whole milliseconds: 1 microsecond left waits 1 ms, where rounding down to 0
    // would make the caller's loop spin.
    poll(&room, 1, static_cast<int>((micros + 999) / 1000));
}

}  // namespace

bool writeBounded(int fd, const char* bytes, std::size_t length, WriteLimit limit) noexcept {
    const int flags = fcntl(fd, F_GETFL);
    const bool madeNonBlocking =
        flags >= 0 && (flags & O_NONBLOCK) == 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    const int64_t start = monotonicMicros();
    int64_t lastTaken = start;
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<std::size_t>(n);
            lastTaken = monotonicMicros();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;  // gone
        const int64_t now = monotonicMicros();
        const int64_t stallLeft = lastTaken + limit.stallMicros - now;
        const int64_t totalLeft = start + limit.totalMicros - now;
        // The nearer deadline counts: under LEAVING_LIMIT, bytes last taken just now at 1.9 s
        // leave 250 ms of stall but 100 ms in total, so the wait is 100 ms.
        const int64_t left = stallLeft < totalLeft ? stallLeft : totalLeft;
        if (left <= 0) break;
        waitForRoom(fd, left);
    }
    // Only if this call changed it: the flag belongs to the open file, which other processes may
    // share.
    if (madeNonBlocking) fcntl(fd, F_SETFL, flags);
    return length == 0;
}

}  // namespace quorx::terminal
