#pragma once
// The terminal's file descriptors: raw mode, size, whole writes and waiting for input.
#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal/renderer.h"

namespace quorx::terminal {

// What a wait saw: input to read, room for output (when asked for), or the terminal gone.
struct WaitResult {
    bool readable = false;
    bool writable = false;
    bool hungUp = false;
    bool woken = false;  // the wake-up descriptor (setWakeFd) was written
};

// Bytes that a write without waiting got out.
struct WriteResult {
    std::size_t count = 0;
    bool gone = false;  // the terminal is gone (an error other than "no room now")
};

// Bytes read, or the end of the input (end of file, or an error other than EAGAIN/EINTR).
struct ReadResult {
    std::size_t count = 0;
    bool ended = false;
};

class Tty {
  public:
    Tty(int inFd, int outFd) : in_(inFd), out_(outFd) {}
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    bool isTerminal() const;
    // Saves the current modes, once; false if they cannot be read.
    bool saveModes();
    // Saves the current modes (once) and sets raw mode: no echo, not canonical, no CR/LF
    // translation, but ISIG kept so that Ctrl+C and Ctrl+Z still raise their signals.
    bool enterRaw();
    // Back to the modes saved by the first enterRaw, dropping unread input; never waits for the
    // output to drain (a terminal that does not take it would hold the exit).
    void restore();
    const std::optional<termios>& savedModes() const { return saved_; }

    std::optional<TerminalSize> size() const;
    // Writes every byte, through partial writes and interruptions, waiting for room as long as
    // it takes. False if the terminal is gone.
    bool writeAll(std::string_view bytes) const;
    // Opens the output terminal a second time, without blocking, for writeSome; the original
    // descriptor, which the shell shares, keeps its own mode. Without it (the terminal has no
    // name), writeSome blocks as writeAll does.
    void openNonBlockingOutput();
    // Writes what the terminal takes now.
    WriteResult writeSome(std::string_view bytes) const;
    // On the way out: writes what the terminal takes within LEAVING_LIMIT; true if all of it.
    bool writeLeaving(std::string_view bytes) const;
    // The output descriptor that does not block where there is one, else the original.
    int outputFd() const { return nonBlockingOut_ >= 0 ? nonBlockingOut_ : out_; }
    // Waits up to timeoutMicros (0: just looks; negative: no limit) for input, and for room for
    // output if `output`. The signal mask is `mask` while waiting, so that signals blocked
    // outside can only arrive inside the wait. A signal ends the wait with nothing seen.
    WaitResult wait(int64_t timeoutMicros, bool output, const sigset_t& mask) const;
    // A descriptor that wait() also watches, for another thread to end a wait by writing to it
    // (an eventfd); wait() reads it empty. -1: none.
    void setWakeFd(int fd) { wake_ = fd; }
    // Reads what is there after wait said readable.
    ReadResult read(uint8_t* buffer, std::size_t capacity) const;

    int inFd() const { return in_; }

  private:
    int in_;
    int out_;
    int nonBlockingOut_ = -1;
    int wake_ = -1;
    std::optional<termios> saved_;
};

}  // namespace quorx::terminal
