#include "platform/window/window_screen.h"

#include <algorithm>
#include <iostream>

#include "platform/pc/system_clock.h"
#include "platform/seat/seat_controls.h"
#include "platform/window/hid_keys.h"

namespace quorx::window {

namespace {

using net::SeatEvent;

bool closesWindow(const SDL_Event& e) {
    return e.type == SDL_QUIT ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Milliseconds for SDL_WaitEventTimeout until a deadline on the steady clock, rounded up so that
// the wait never ends just before it: -1 for none.
int timeoutMillis(uint64_t deadline, uint64_t now) {
    if (deadline == net::RemoteScreen::NO_DEADLINE) return -1;
    if (deadline <= now) return 0;
    return static_cast<int>(std::min<uint64_t>((deadline - now + 999) / 1000, 1'000'000));
}

SeatEvent leave() {
    return SeatEvent{.type = SeatEvent::Type::Leave};
}

}  // namespace

WindowScreen::WindowScreen(std::string_view title) : wakeEvent_(SDL_RegisterEvents(1)) {
    if (wakeEvent_ == static_cast<uint32_t>(-1)) throw WindowError("no SDL event left to wake on");
    window_.setTitle(std::string("QUORX - ") + std::string(title));
}

bool WindowScreen::show(const TextPage& page, int blinkPhase) {
    if (window_.hidden()) return false;  // drawn when it shows again
    if (renderer_.needsRender(page, blinkPhase)) {
        window_.show(renderer_.image().data(), renderer_.render(page, blinkPhase));
    } else {
        window_.showAgain();
    }
    return true;
}

void WindowScreen::pump(uint64_t deadline, std::vector<SeatEvent>& events) {
    SDL_Event event;
    const int timeout = timeoutMillis(deadline, pc::steadyMicros());
    const bool any = timeout < 0    ? SDL_WaitEvent(&event) != 0
                     : timeout == 0 ? SDL_PollEvent(&event) != 0
                                    : SDL_WaitEventTimeout(&event, timeout) != 0;
    if (!any) return;
    handle(event, events);
    while (SDL_PollEvent(&event)) handle(event, events);
}

void WindowScreen::wake() {
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);  // safe from any thread
}

void WindowScreen::handle(const SDL_Event& event, std::vector<SeatEvent>& events) {
    if (closesWindow(event)) {
        events.push_back(leave());
        return;
    }
    try {
        window_.checkOpen();
    } catch (const WindowError& e) {
        std::cerr << "quorx: " << e.what() << "\n";
        events.push_back(leave());
        return;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key, events);
            break;
        case SDL_WINDOWEVENT:
            // Uncovered, resized, shown again: the window marked itself to be drawn whole.
            window_.showAgain();
            break;
        default:
            break;  // the wake-up, and what a seat has no use for (the mouse, text)
    }
}

void WindowScreen::key(const SDL_KeyboardEvent& event, std::vector<SeatEvent>& events) {
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.keysym.sym == SDLK_c && (event.keysym.mod & KMOD_CTRL) != 0) {
        events.push_back(leave());
        return;
    }
    const pc::PcKey key = hidToPcScan(event.keysym.scancode);
    if (seat::endsSeat(key)) {
        if (down) events.push_back(leave());
        return;
    }
    // A key held is one press, as a pad's direction held is: its repeats are not sent.
    if (event.repeat != 0) return;
    if (const auto control = seat::seatControlOf(key))
        events.push_back(
            SeatEvent{.type = SeatEvent::Type::Control, .control = *control, .down = down});
}

void WindowScreen::close(std::string_view line) {
    if (closed_) return;
    closed_ = true;
    if (!line.empty()) std::cerr << "quorx: " << line << "\n";
}

}  // namespace quorx::window
