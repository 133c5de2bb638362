#pragma once
#include <cstdint>
#include <span>

#include "records/program.h"
#include "services/text_console.h"

namespace quorx {

constexpr float TITLE_FRAME_DELAY = 0.12f;

// Title table entries: a colour (1-15) starts a block (colour, row, column); 0 ends a frame;
// -1 ends the table.
constexpr int16_t TITLE_FRAME_END = 0;
constexpr int16_t TITLE_TABLE_END = -1;

// Writes the title word in block letters on a black screen, all letters growing together, one
// block per letter per frame. Reads nothing from the keyboard or the mouse, so keys typed
// meanwhile wait for the main menu.
void playTitleAnimation(Program& program);

// The same over any table of the title's format.
void playTitleTable(TextConsole& console, std::span<const int16_t> table);

}  // namespace quorx
