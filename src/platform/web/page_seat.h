#pragma once
// The page as a joiner's seat: a page served by a quorx host (doc/network.md) joins it over a
// WebSocket as player 2 instead of running the game itself. The host's page is drawn in the
// canvas as the game's own would be; the arrows, Home, PgUp, End, PgDn and Enter are the seat's
// controls and Escape leaves. Portable: the page's side and its socket are interfaces, so that
// the tests script them.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/remote_screen.h"
#include "platform/seat/seat_loop.h"
#include "platform/vga/vga_renderer.h"
#include "platform/web/page_side.h"

namespace quorx::web {

// The page's WebSocket to the host, and where it says how the seat ended.
class SeatSide : public seat::SeatLink {
  public:
    // The seat is over: the page shows `line` and offers to join again.
    virtual void ended(std::string_view line) = 0;
};

// The canvas and the page's keys as a seat's screen. Its waits end when the page's events or
// the socket's messages come (the page's library wakes them), so wake() has nothing to do.
class PageScreen : public net::RemoteScreen {
  public:
    PageScreen(PageSide& page, SeatSide& seat) : page_(page), seat_(seat) {}

    bool show(const TextPage& page, int blinkPhase) override;
    void pump(uint64_t deadline, std::vector<net::SeatEvent>& events) override;
    void wake() override {}
    void close(std::string_view line) override { seat_.ended(line); }

  private:
    void handle(const PageEvent& event, std::vector<net::SeatEvent>& events);
    void control(net::SeatControl control, bool down, std::vector<net::SeatEvent>& events);

    PageSide& page_;
    SeatSide& seat_;
    vga::VgaRenderer renderer_{vga::PixelLayout::RGBA_BYTES};
    uint32_t frames_ = 0;
    std::set<net::SeatControl> held_;  // pressed and not yet released
};

// Takes the seat of player 2 with `code`, runs it until it ends and ends the page.
[[noreturn]] void runSeatOnPage(PageSide& page, SeatSide& seat, const std::string& code);

}  // namespace quorx::web
