#pragma once
// The state of one round: the field's grid and the four snakes, and the flag that ends a match.
#include <array>
#include <cstdint>

#include "records/one_based.h"

namespace quorx {

constexpr int BOARD_ROWS = 24;
constexpr int BOARD_COLUMNS = 40;

constexpr int16_t CELL_EMPTY = 0;  // 1..4: the trail of that snake
constexpr int16_t CELL_WALL = 5;
constexpr int16_t CELL_OBSTACLE = 6;

// Cells indexed (row, column), both from 1: rows 1..24, columns 1..40.
struct Board {
    std::array<int16_t, BOARD_ROWS * BOARD_COLUMNS> cells{};

    int16_t& at(int row, int column) { return cells[index(row, column)]; }
    int16_t at(int row, int column) const { return cells[index(row, column)]; }

  private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * BOARD_COLUMNS + (column - 1));
    }
};

struct Snake {
    int16_t alive = 0;
    int16_t row = 0;
    int16_t column = 0;
    int16_t rowStep = 0;     // -1 up, +1 down
    int16_t columnStep = 0;  // -1 left, +1 right
    int16_t score = 0;
};

struct GameState {
    Board board;
    OneBased<Snake, 4> snakes;
    int16_t quitRequested = 0;
};

}  // namespace quorx
