#include "platform/web/page_seat.h"

#include <cstdlib>

#include "platform/seat/seat_controls.h"

namespace quorx::web {

namespace {

using net::SeatEvent;

}  // namespace

bool PageScreen::show(const TextPage& page, int blinkPhase) {
    if (!renderer_.needsRender(page, blinkPhase)) return true;
    const std::vector<vga::PixelRect>& changed = renderer_.render(page, blinkPhase);
    // The page counts the frames it shows, where the game's own page notes their PC ticks.
    if (!changed.empty())
        page_.show(reinterpret_cast<const uint8_t*>(renderer_.image().data()), changed, ++frames_);
    return true;
}

void PageScreen::pump(uint64_t deadline, std::vector<SeatEvent>& events) {
    waitUntil(page_, deadline);
    for (PageEvent event; page_.takeEvent(event);) handle(event, events);
}

void PageScreen::handle(const PageEvent& event, std::vector<SeatEvent>& events) {
    const auto key = static_cast<pc::PcKey>(event.code);
    switch (event.kind) {
        case PageEvent::Kind::KEY_DOWN:
            if (seat::endsSeat(key)) {
                events.push_back(SeatEvent{.type = SeatEvent::Type::Leave});
            } else if (const auto c = seat::seatControlOf(key); c && !event.repeat) {
                control(*c, true, events);
            }
            break;
        case PageEvent::Kind::KEY_UP:
            if (const auto c = seat::seatControlOf(key)) control(*c, false, events);
            break;
        case PageEvent::Kind::RELEASE_ALL:
            // The page lost the keyboard: what was held is let go, as the host's own keys are.
            while (!held_.empty()) control(*held_.begin(), false, events);
            break;
        default:
            break;  // the mouse, the pads: a seat has no use for them
    }
}

void PageScreen::control(net::SeatControl c, bool down, std::vector<SeatEvent>& events) {
    // A release of what is not held (the grey and the keypad's arrow both let go) is not sent.
    if (down ? !held_.insert(c).second : held_.erase(c) == 0) return;
    events.push_back(SeatEvent{.type = SeatEvent::Type::Control, .control = c, .down = down});
}

void runSeatOnPage(PageSide& page, SeatSide& seat, const std::string& code) {
    PageScreen screen(page, seat);
    const std::function<uint64_t()> clock = [&page] { return page.steadyMicros(); };
    const int status = seat::runSeat(
        screen, seat, net::Hello{net::PROTOCOL_VERSION, net::SeatKind::Player, code}, clock);
    page.end(status);
    std::abort();  // a page's end never returns
}

}  // namespace quorx::web
