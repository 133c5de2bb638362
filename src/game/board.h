#pragma once
// The field of one round: drawing it, setting it up and moving the snakes one step.
#include <cstdint>

#include "records/program.h"

namespace quorx {

struct StartCell {
    int16_t row;
    int16_t column;
};
// Snakes 1-4 start here every round.
inline constexpr StartCell START_CELLS[4] = {{12, 10}, {12, 27}, {6, 19}, {17, 19}};

// True for a cell of the playable interior, rows 2-23 x columns 2-39.
constexpr bool isInterior(int row, int column) {
    return row >= 2 && row <= BOARD_ROWS - 1 && column >= 2 && column <= BOARD_COLUMNS - 1;
}

// Clears the screen and draws the border walls over the background colour.
void drawField(Program& program);
// The four scores on screen row 25, from columns 15, 30, 45 and 60.
void drawScoreboard(Program& program);
// Clears the grid; places walls, the four snakes with random start directions, and obstacles.
void setUpRound(Program& program);
// One step: every living snake, in number order, enters its target cell or dies.
void moveSnakes(Program& program);

}  // namespace quorx
