#pragma once
// A remote screen over a front end's own host (the terminal's, the window's): the host shows
// the host's pages and reads the keyboard as it does for the game, and the keys it gives become
// the seat's controls. Escape, or the host's own end (Ctrl+C, a hang-up, the window closed),
// leaves the seat.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/net/remote_screen.h"
#include "platform/pc/host.h"

namespace quorx::seats {

// The seat's control for a key the PC keyboard gives: the arrows, Home, PgUp, End and PgDn (the
// diagonals) and Enter; nothing for any other key.
std::optional<net::SeatControl> controlForKey(const KeyCode& key);

class HostScreen : public net::RemoteScreen {
  public:
    // `wake` ends the host's wait from another thread; `close` gives the front end back and
    // shows the line.
    HostScreen(pc::Host& host, std::function<void()> wake,
               std::function<void(std::string_view)> close);

    bool show(const TextPage& page, int blinkPhase) override;
    void pump(uint64_t deadline, std::vector<net::SeatEvent>& events) override;
    void wake() override { wake_(); }
    void close(std::string_view line) override { close_(line); }
    // The input the host gives its events to (TerminalHost::enter takes it).
    pc::PcInput& input() { return input_; }

  private:
    pc::Host& host_;
    std::function<void()> wake_;
    std::function<void(std::string_view)> close_;
    pc::PcInput input_;
    TextPage shown_;  // for a repaint the host asks for (a resize)
    int shownPhase_ = 0;
    bool ended_ = false;
};

}  // namespace quorx::seats
