#pragma once
// The terminal's file descriptors: raw mode, size, whole writes and waiting for input.
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal/renderer.h"

namespace quorx::terminal {

enum class WaitResult { READABLE, TIMEOUT, HANG_UP };

// Bytes read, or the end of the input (end of file, or an error other than EAGAIN/EINTR).
struct ReadResult {
    std::size_t count = 0;
    bool ended = false;
};

class Tty {
  public:
    Tty(int inFd, int outFd) : in_(inFd), out_(outFd) {}

    bool isTerminal() const;
    // Saves the current modes (once) and sets raw mode: no echo, not canonical, no CR/LF
    // translation, but ISIG kept so that Ctrl+C and Ctrl+Z still raise their signals.
    bool enterRaw();
    // Back to the modes saved by the first enterRaw.
    void restore();
    const std::optional<termios>& savedModes() const { return saved_; }

    std::optional<TerminalSize> size() const;
    // Writes every byte, through partial writes and interruptions. False if the terminal is
    // gone.
    bool writeAll(std::string_view bytes) const;
    // Waits up to timeoutMs (0: just looks) for input. A signal ends the wait as a timeout.
    WaitResult waitInput(int timeoutMs) const;
    // Reads what is there after waitInput said READABLE.
    ReadResult read(uint8_t* buffer, std::size_t capacity) const;

    int inFd() const { return in_; }
    int outFd() const { return out_; }

  private:
    int in_;
    int out_;
    std::optional<termios> saved_;
};

}  // namespace quorx::terminal
