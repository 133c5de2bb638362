/*
 * Runs one seat from its Hello to its end line by repeating a single step: messages waiting on the
 * link go into the view, the view's page goes to the screen when it has changed, and the screen's
 * pump hands back the player's events, which go out on the link. The view holds the reason for the
 * end, and setting it is what stops the loop.
 */
#include "platform/seat/seat_loop.h"

#include <vector>

#include "platform/seat/liveness.h"
#include "platform/seat/seat_view.h"

namespace quorx::seat {

namespace {

constexpr const char* LINK_BROKEN = "The connection to the host was lost.";
constexpr const char* HOST_SILENT = "The host is gone: nothing heard from it for 2.5 s.";

class Seat {
  public:
    Seat(net::RemoteScreen& screen, SeatLink& link, const std::function<uint64_t()>& clock)
        : screen_(screen), link_(link), clock_(clock), live_(clock()) {}

    int run(const net::Hello& hello) {
        send(net::encode(hello));
        while (!view_.ended()) step();
        const net::Bye& bye = *view_.end();
        screen_.close(endLine(bye));
        return bye.reason == net::ByeReason::Left ? SEAT_LEFT : SEAT_FAILED;
    }

  private:
    void step() {
        // Draining the link comes before the broken and silence checks, so a Bye that arrived just
        // before the link closed keeps its own reason, and a message that came during the wait
        // counts as a sign of life.
        receive();
        const uint64_t now = clock_();
        if (view_.ended()) return;
        if (link_.broken()) return view_.endWith(net::ByeReason::HostQuit, LINK_BROKEN);
        if (live_.hostGone(now)) return view_.endWith(net::ByeReason::TimedOut, HOST_SILENT);
        if (live_.pingDue(now)) send(net::encode(net::Ping{}));
        if (view_.seated() && (unshown_ || view_.page().version() != shownVersion_ ||
                               view_.blinkPhase() != shownPhase_)) {
            // A show that returns false leaves unshown_ set, so the same page is offered again
            // next step although its version and phase are recorded as shown.
            unshown_ = !screen_.show(view_.page(), view_.blinkPhase());
            shownVersion_ = view_.page().version();
            shownPhase_ = view_.blinkPhase();
        }
        // HostScreen's pump appends, so events left here would be acted on twice.
        events_.clear();
        screen_.pump(live_.nextDeadline(), events_);
        for (const net::SeatEvent& event : events_) act(event);
    }

    void receive() {
        for (net::Bytes message; !view_.ended() && link_.take(message);) {
            live_.heard(clock_());
            view_.take(message);
        }
    }

    void act(const net::SeatEvent& event) {
        if (view_.ended()) return;
        if (event.type == net::SeatEvent::Type::Leave) {
            send(net::encode(net::Bye{net::ByeReason::Left, {}}));
            view_.endWith(net::ByeReason::Left);
            return;
        }
        // A watcher's keys change nothing; the host would drop them anyway.
        if (view_.welcomedAs() == net::SeatKind::Player)
            send(net::encode(net::Key{event.control, event.down}));
    }

    void send(const net::Bytes& message) {
        link_.send(message);
        live_.sent(clock_());
    }

    net::RemoteScreen& screen_;
    SeatLink& link_;
    const std::function<uint64_t()>& clock_;
    Liveness live_;
    SeatView view_;
    std::vector<net::SeatEvent> events_;
    bool unshown_ = false;
    uint64_t shownVersion_ = UINT64_MAX;
    int shownPhase_ = -1;
};

}  // namespace

int runSeat(net::RemoteScreen& screen, SeatLink& link, const net::Hello& hello,
            const std::function<uint64_t()>& steadyMicros) {
    return Seat(screen, link, steadyMicros).run(hello);
}

}  // namespace quorx::seat
