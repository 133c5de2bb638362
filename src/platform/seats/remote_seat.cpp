/*
 * Runs a seat on the caller's thread. Each turn checks for an ending, fetches the page if its
 * serial is new, offers it to the screen, then pumps events and sends them as keys.
 */
#include "platform/seats/remote_seat.h"

#include "platform/pc/system_clock.h"

namespace quorx::seats {

namespace {

// A page the screen could not take yet is offered again this soon.
constexpr uint64_t RETRY_MICROS = 10'000;

}  // namespace

int runRemoteSeat(net::RemoteScreen& screen, SeatClient& client) {
    TextPage page;
    int phase = 0;
    uint64_t have = 0;
    bool unshown = false;
    std::vector<net::SeatEvent> events;
    for (;;) {
        if (const std::optional<SeatEnding> ending = client.ending()) {
            screen.close(ending->line);
            return ending->status;
        }
        const uint64_t serial = client.latest(have, page, phase);
        if (serial != have) unshown = true;
        have = serial;
        // A page turned down stays unshown, so the next turn offers it again, or a newer one if
        // that has come.
        if (unshown && screen.show(page, phase)) unshown = false;
        events.clear();
        screen.pump(unshown ? pc::steadyMicros() + RETRY_MICROS : net::RemoteScreen::NO_DEADLINE,
                    events);
        for (const net::SeatEvent& event : events) {
            // Keys before the Leave in this batch have been sent; those after it are dropped.
            if (event.type == net::SeatEvent::Type::Leave) {
                client.leave();
                screen.close("quorx: you left the game");
                return 0;
            }
            client.send(net::Key{event.control, event.down});
        }
    }
}

}  // namespace quorx::seats
