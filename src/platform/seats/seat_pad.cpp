/*
 * Turns a seat's key presses and releases into calls on one pad, with one direction held at a
 * time: a newer press replaces the older one, whose late release then changes nothing.
 */
#include "platform/seats/seat_pad.h"

#include <array>

namespace quorx::seats {

namespace {

struct Direction {
    int dx;
    int dy;
};

// Keypad order, as the pads' bindings are kept (gamepad.h).
constexpr std::array<Direction, 8> DIRECTIONS = {{
    {-1, -1},
    {0, -1},
    {1, -1},
    {-1, 0},
    {1, 0},
    {-1, 1},
    {0, 1},
    {1, 1},
}};

}  // namespace

void SeatPad::give(const net::Key& key, pc::PcInput& input) {
    if (!playing_) return;
    if (key.control == net::SeatControl::Enter) {
        input.padButton(SEAT_PAD, PadButton::A, key.down);
        return;
    }
    // Enter has returned above, so the value is 0 to 7 and fits DIRECTIONS, whose order must match
    // SeatControl's.
    const int index = static_cast<int>(key.control);
    if (key.down) {
        const Direction d = DIRECTIONS[static_cast<std::size_t>(index)];
        input.padDirection(SEAT_PAD, d.dx, d.dy);
        held_ = index;
    } else if (held_ == index) {
        release(input);
    }
}

void SeatPad::release(pc::PcInput& input) {
    if (held_ == NONE) return;
    input.padDirection(SEAT_PAD, 0, 0);
    held_ = NONE;
}

}  // namespace quorx::seats
