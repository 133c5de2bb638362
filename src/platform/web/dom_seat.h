#pragma once
// The page's seat in a browser: its WebSocket to the host that served the page, through the
// page's JavaScript library (quorx_library.js). Built only for the browser.
#include <optional>
#include <string>

#include "platform/web/page_seat.h"

namespace quorx::web {

// The code of the seat to take, when the page was served by a quorx host and has one (from
// #CODE or asked for); nothing for a page that plays the game itself.
std::optional<std::string> seatCode();

class DomSeat : public SeatSide {
  public:
    // Opens the socket to the host's /seat.
    DomSeat();
    void send(net::ByteView message) override;
    bool take(net::Bytes& message) override;
    bool broken() const override;
    void ended(std::string_view line) override;

  private:
    net::Bytes buffer_;
};

}  // namespace quorx::web
