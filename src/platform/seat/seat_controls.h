#pragma once
// A player seat's keys (doc/network.md, Key): the arrows, Home, PgUp, End and PgDn (and the
// keypad's cursor keys) are its eight directions, Enter is Enter; Escape ends the seat. Every
// other key does nothing.
#include <optional>

#include "platform/net/messages.h"
#include "platform/pc/physical_keys.h"

namespace quorx::seat {

std::optional<net::SeatControl> seatControlOf(pc::PcKey key);
// The key that ends the joiner's own seat.
constexpr bool endsSeat(pc::PcKey key) {
    return key == pc::PC_ESCAPE;
}

}  // namespace quorx::seat
