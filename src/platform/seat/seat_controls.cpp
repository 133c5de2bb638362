#include "platform/seat/seat_controls.h"

#include <array>
#include <utility>

namespace quorx::seat {

namespace {

using C = net::SeatControl;

// The grey keys and the keypad's (Num Lock or not: a seat has no digits to type).
constexpr std::array<std::pair<pc::PcKey, C>, 18> CONTROLS{{
    {pc::PC_HOME, C::UpLeft},
    {pc::PC_UP, C::Up},
    {pc::PC_PAGE_UP, C::UpRight},
    {pc::PC_LEFT, C::Left},
    {pc::PC_RIGHT, C::Right},
    {pc::PC_END, C::DownLeft},
    {pc::PC_DOWN, C::Down},
    {pc::PC_PAGE_DOWN, C::DownRight},
    {pc::PC_KEYPAD_7, C::UpLeft},
    {pc::PC_KEYPAD_7 + 1, C::Up},
    {pc::PC_KEYPAD_7 + 2, C::UpRight},
    {pc::PC_KEYPAD_7 + 4, C::Left},
    {pc::PC_KEYPAD_7 + 6, C::Right},
    {pc::PC_KEYPAD_7 + 8, C::DownLeft},
    {pc::PC_KEYPAD_7 + 9, C::Down},
    {pc::PC_KEYPAD_7 + 10, C::DownRight},
    {pc::PC_ENTER, C::Enter},
    {pc::PC_KEYPAD_ENTER, C::Enter},
}};

}  // namespace

std::optional<net::SeatControl> seatControlOf(pc::PcKey key) {
    for (const auto& [pcKey, control] : CONTROLS)
        if (pcKey == key) return control;
    return std::nullopt;
}

}  // namespace quorx::seat
