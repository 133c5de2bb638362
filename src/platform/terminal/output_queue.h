#pragma once
// Bytes for the terminal that it has not taken yet. Writing never waits: what the terminal does
// not take now stays here for the next try, so that a slow terminal never holds up input.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/terminal/tty.h"

namespace quorx::terminal {

class OutputQueue {
  public:
    void append(std::string_view bytes) { bytes_ += bytes; }
    // Writes what the terminal takes now; false if the terminal is gone.
    bool flush(const Tty& tty);
    bool empty() const { return sent_ == bytes_.size(); }
    // Forgets what was not sent (it keeps its room).
    void clear() {
        bytes_.clear();
        sent_ = 0;
    }

  private:
    std::string bytes_;
    std::size_t sent_ = 0;
};

}  // namespace quorx::terminal
