#pragma once
// A joiner's loop, the same for every front end: says Hello, builds the host's page from its
// updates and shows it, sends the player's controls, pings when it has said nothing for a
// second, and ends on the host's Bye, on a link that broke, after 2.5 s without a word from the
// host, or when the player leaves. The connection is a SeatLink; the screen a RemoteScreen.
#include <cstdint>
#include <functional>

#include "platform/net/messages.h"
#include "platform/net/remote_screen.h"

namespace quorx::seat {

// The connection to the host as the loop sees it: whole messages each way. A link whose
// network runs elsewhere (a thread, the browser) wakes the screen's pump when a message comes.
class SeatLink {
  public:
    virtual ~SeatLink() = default;
    // Sends one message (queued where the connection cannot take it yet).
    virtual void send(net::ByteView message) = 0;
    // The oldest message received and not yet taken; false when none waits.
    virtual bool take(net::Bytes& message) = 0;
    // The connection closed or failed: nothing more will come.
    virtual bool broken() const = 0;
};

constexpr int SEAT_LEFT = 0;    // the player left (Escape, the window closed)
constexpr int SEAT_FAILED = 1;  // refused, the host quit or vanished, the link broke
constexpr int SEAT_INTERRUPTED = 130;

// Runs the seat until it ends; closes the screen with the line that says why and returns the
// exit status (SEAT_LEFT or SEAT_FAILED). `steadyMicros` is the clock of the screen's deadlines.
int runSeat(net::RemoteScreen& screen, SeatLink& link, const net::Hello& hello,
            const std::function<uint64_t()>& steadyMicros);

}  // namespace quorx::seat
