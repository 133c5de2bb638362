#pragma once
// A seat as its joiner sees it (doc/network.md): the host's page as the updates build it, the
// blink phase, and how the seat ended. Pure: a front end feeds it the messages it receives,
// shows its page and says the end line when it ends.
#include <optional>
#include <string>

#include "platform/net/messages.h"
#include "platform/text_page.h"

namespace quorx::seat {

class SeatView {
  public:
    // Takes one message (its bytes, without a stream's length). A message out of turn (a page
    // before the welcome) or one that is not of the protocol ends the seat as Malformed.
    void take(net::ByteView message);

    const TextPage& page() const { return page_; }
    int blinkPhase() const { return blinkPhase_; }
    // The host welcomed the seat (the kind it granted in welcomedAs).
    bool seated() const { return welcomedAs_.has_value(); }
    std::optional<net::SeatKind> welcomedAs() const { return welcomedAs_; }
    // The seat is over: the host said Bye, or its bytes were not the protocol.
    bool ended() const { return end_.has_value(); }
    const std::optional<net::Bye>& end() const { return end_; }
    // Ends the seat from this side (the player left, the host went silent, the link broke).
    void endWith(net::ByeReason reason, std::string text = {});

  private:
    TextPage page_;
    int blinkPhase_ = 0;
    std::optional<net::SeatKind> welcomedAs_;
    std::optional<net::Bye> end_;
};

// The one line a joiner shows when its seat ends: what happened, with the host's own words
// where it gave any.
std::string endLine(const net::Bye& bye);

}  // namespace quorx::seat
