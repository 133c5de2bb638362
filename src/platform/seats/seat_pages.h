#pragma once
// The pages the seats are sent, on the network's thread: the newest page taken from the hub once
// for every seat, and each update encoded once for every seat that holds the same page (the
// seats of a match mostly do), not once a seat.
#include <cstdint>
#include <memory>

#include "platform/net/messages.h"
#include "platform/seats/seat_hub.h"
#include "platform/text_page.h"

namespace quorx::seats {

// A page as the hub published it. Shared by the seats that hold it, never changed.
struct PageShot {
    uint64_t serial = 0;
    TextPage page;
    int blinkPhase = 0;
};
using Shot = std::shared_ptr<const PageShot>;

class SeatPages {
  public:
    explicit SeatPages(const SeatHub& hub) : hub_(hub) {}

    // The newest page; the hub's is copied only when it has published another.
    const Shot& newest();
    // The PageUpdate that brings a seat holding `from` (null: nothing yet, so a whole page) to
    // `to`; it stays as it is until an update between other pages is asked for.
    const net::Bytes& update(const PageShot* from, const PageShot& to);
    // Updates encoded so far.
    uint64_t encodes() const { return encodes_; }

  private:
    struct Encoded {
        bool valid = false;
        uint64_t from = 0;
        uint64_t to = 0;
        net::Bytes bytes;
    };

    const SeatHub& hub_;
    Shot newest_;
    Encoded changes_;  // from a page a seat holds
    Encoded whole_;    // for a seat that holds none
    uint64_t encodes_ = 0;
};

}  // namespace quorx::seats
