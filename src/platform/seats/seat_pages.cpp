/*
 * Keeps the newest page and the last encoding of each kind, so seats that ask for the same thing
 * share it.
 */
#include "platform/seats/seat_pages.h"

#include "platform/net/page_update.h"

namespace quorx::seats {

const Shot& SeatPages::newest() {
    if (!newest_ || hub_.serial() != newest_->serial) {
        auto shot = std::make_shared<PageShot>();
        // Published serials start at 1, so 0 matches none of them and the page is always copied.
        shot->serial = hub_.latest(0, shot->page, shot->blinkPhase);
        newest_ = std::move(shot);
    }
    return newest_;
}

const net::Bytes& SeatPages::update(const PageShot* from, const PageShot& to) {
    // With separate places, a seat that joins does not push out the changes the others share.
    Encoded& kept = from ? changes_ : whole_;
    const uint64_t fromSerial = from ? from->serial : 0;
    if (kept.valid && kept.from == fromSerial && kept.to == to.serial) return kept.bytes;
    kept.bytes = from ? net::encodeChanges(from->page, to.page, to.blinkPhase)
                      : net::encodeWholePage(to.page, to.blinkPhase);
    kept.valid = true;
    kept.from = fromSerial;
    kept.to = to.serial;
    ++encodes_;
    return kept.bytes;
}

}  // namespace quorx::seats
