#pragma once
// The window as a joiner's screen (quorx --join/--watch ... --window): the host's page drawn as
// the VGA drew it, in the window the game itself uses, and the player's arrows, Home, PgUp, End,
// PgDn and Enter as the seat's controls; Escape, Ctrl+C or closing the window end the seat. The
// network's thread wakes a wait with an SDL user event.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/remote_screen.h"
#include "platform/vga/vga_renderer.h"
#include "platform/window/sdl_window.h"

namespace quorx::window {

class WindowScreen : public net::RemoteScreen {
  public:
    // `title` names the seat in the window's title (e.g. "player 2 at 127.0.0.1:4000").
    explicit WindowScreen(std::string_view title);

    bool show(const TextPage& page, int blinkPhase) override;
    void pump(uint64_t deadline, std::vector<net::SeatEvent>& events) override;
    void wake() override;
    // Writes the line on the error output, where the joiner was started; the window closes as
    // the screen goes.
    void close(std::string_view line) override;

    SdlWindow& window() { return window_; }

  private:
    void handle(const SDL_Event& event, std::vector<net::SeatEvent>& events);
    void key(const SDL_KeyboardEvent& event, std::vector<net::SeatEvent>& events);

    SdlWindow window_;
    vga::VgaRenderer renderer_{vga::PixelLayout::ARGB32};
    uint32_t wakeEvent_;
    bool closed_ = false;
};

}  // namespace quorx::window
