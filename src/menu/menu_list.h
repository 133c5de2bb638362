#pragma once
// The one selection widget: a column of fixed-width items, one highlighted. Item i (from 1) of
// `items` is items[i - 1] of the span, printed at row baseRow + i, column baseCol.
#include <cstdint>
#include <span>
#include <string>

#include "records/program.h"

namespace quorx {

constexpr int16_t MENU_BACK = 20;

void drawMenuList(Program& program, int baseRow, int baseCol, std::span<const std::string> items,
                  int16_t current);
// The chosen item 1..n, or MENU_BACK; `current` follows the highlight.
int16_t runMenuList(Program& program, int baseRow, int baseCol, std::span<const std::string> items,
                    int16_t& current);

}  // namespace quorx
