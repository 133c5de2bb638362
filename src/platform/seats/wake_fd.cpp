/*
 * Wraps a non-blocking eventfd whose count starts at 0, so a poll for input on it stays quiet
 * until signal() adds 1.
 */
#include "platform/seats/wake_fd.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quorx::seats {

WakeFd::WakeFd() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0)
        throw std::runtime_error(std::string("cannot make an eventfd: ") + std::strerror(errno));
}

WakeFd::~WakeFd() {
    ::close(fd_);
}

void WakeFd::signal() const {
    const uint64_t one = 1;
    // Signals not yet read add up in the count, so one read takes them all.
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);  // full: awake anyway
}

}  // namespace quorx::seats
