#pragma once
// The title animation's table: entries (colour, row, column) for one block "██", 0 for the end
// of a frame, -1 for the end of the table. Built from the same letter art as the main-menu picture.
#include <cstdint>
#include <span>

namespace quorx {

std::span<const int16_t> titleTable();

}  // namespace quorx
