#pragma once
// Writes that give up: on the way out the terminal may have stopped reading (its window frozen,
// its output suspended), and a write that waited for it would hold the exit, and a signal
// handler's write every later signal, for as long as it does not read.
#include <cstddef>
#include <cstdint>

namespace quorx::terminal {

// How long a bounded write waits: it gives up once the descriptor has taken nothing for
// `stallMicros`, or after `totalMicros` however it goes.
struct WriteLimit {
    int64_t stallMicros;
    int64_t totalMicros;
};

// The game's last writes: the leave sequence, the farewell rows, an error line. A terminal that
// reads slowly still gets them whole.
inline constexpr WriteLimit LEAVING_LIMIT{250'000, 2'000'000};
// A signal handler's reset, after which the process ends.
inline constexpr WriteLimit HANDLER_LIMIT{100'000, 300'000};

// Writes what the descriptor takes of `length` bytes within the limit; true if all of them.
// A blocking descriptor is made non-blocking for the while and put back. Only async-signal-safe
// calls (fcntl, write, poll, clock_gettime), so that a signal handler can use it.
bool writeBounded(int fd, const char* bytes, std::size_t length, WriteLimit limit) noexcept;

}  // namespace quorx::terminal
