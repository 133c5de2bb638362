/*
 * Lets a PC host serve as the screen of a seat. Pages go to the host as frames, and the last one
 * it accepted is kept for repaints; a pump lets the host fill the input, then turns the waiting
 * keys into control or leave events. After the host has thrown ProgramExit, later pumps report a
 * leave without calling the host again.
 */
#include "platform/seats/host_screen.h"

#include <array>

#include "platform/pc/system_clock.h"

namespace quorx::seats {

namespace {

struct KeyControl {
    uint8_t scan;
    net::SeatControl control;
};

constexpr std::array KEY_CONTROLS{
    KeyControl{SCAN_HOME, net::SeatControl::UpLeft},
    KeyControl{SCAN_UP, net::SeatControl::Up},
    KeyControl{SCAN_PGUP, net::SeatControl::UpRight},
    KeyControl{SCAN_LEFT, net::SeatControl::Left},
    KeyControl{SCAN_RIGHT, net::SeatControl::Right},
    KeyControl{SCAN_END, net::SeatControl::DownLeft},
    KeyControl{SCAN_DOWN, net::SeatControl::Down},
    KeyControl{SCAN_PGDN, net::SeatControl::DownRight},
};

}  // namespace

std::optional<net::SeatControl> controlForKey(const KeyCode& key) {
    // Enter is matched first, as a character key; the test for extended keys below would otherwise
    // turn it away.
    if (key == charKey(KEY_ENTER)) return net::SeatControl::Enter;
    if (!isExtendedKey(key)) return std::nullopt;
    for (const KeyControl& k : KEY_CONTROLS)
        if (scanCodeOf(key) == k.scan) return k.control;
    return std::nullopt;
}

HostScreen::HostScreen(pc::Host& host, std::function<void()> wake,
                       std::function<void(std::string_view)> close)
    : host_(host), wake_(std::move(wake)), close_(std::move(close)), input_(host.mouseSteps()) {}

bool HostScreen::show(const TextPage& page, int blinkPhase) {
    // A frame the host refuses leaves the remembered page alone, so a repaint brings back the last
    // page that got through.
    if (!host_.show(pc::Frame{page, blinkPhase, pc::steadyMicros()})) return false;
    shown_ = page;
    shownPhase_ = blinkPhase;
    return true;
}

// A key the host's keyboard gives is pressed and let go at once: a terminal tells no releases.
void HostScreen::pump(uint64_t deadline, std::vector<net::SeatEvent>& events) {
    if (ended_) {
        events.push_back({net::SeatEvent::Type::Leave});
        return;
    }
    try {
        host_.pump(deadline, input_);
    } catch (const pc::ProgramExit&) {
        ended_ = true;  // the host has given the front end back already
        events.push_back({net::SeatEvent::Type::Leave});
        return;
    }
    if (input_.takeRepaint()) host_.show(pc::Frame{shown_, shownPhase_, pc::steadyMicros()});
    while (input_.keyboard().hasKey()) {
        const KeyCode key = input_.keyboard().takeKey();
        // Keys typed after Escape stay unread in the input, so the leave is the last event of this
        // pump.
        if (key == charKey(KEY_ESCAPE)) {
            events.push_back({net::SeatEvent::Type::Leave});
            return;
        }
        if (const std::optional<net::SeatControl> control = controlForKey(key)) {
            events.push_back({net::SeatEvent::Type::Control, *control, true});
            events.push_back({net::SeatEvent::Type::Control, *control, false});
        }
    }
}

}  // namespace quorx::seats
