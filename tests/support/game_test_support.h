#pragma once
// A program on the fake machine for the game's tests, with helpers to build a field by hand and
// to choose the R values that give a wanted random draw.
#include <gtest/gtest.h>

#include <vector>

#include "fake/fake_machine.h"
#include "game/board.h"
#include "records/program.h"

namespace quorx::testing {

// The R that makes INT(R * k + c) come out as `value`: the middle of its interval.
inline float drawFor(int value, double k, double c) {
    return static_cast<float>((value - c + 0.5) / k);
}
inline float directionDraw(int d) {
    return drawFor(d, 4, 1);
}  // 1 right 2 left 3 down 4 up
inline float coinDraw(int coin) {
    return coin == 1 ? 0.75f : 0.25f;
}
inline float signDraw(int sign) {
    return sign == 1 ? 0.75f : 0.25f;
}
inline float componentDraw(int c) {
    return drawFor(c, 3, -1);
}
inline float noCourseChange() {
    return 0.5f;
}  // INT(R * 15 + 1) = 8
inline float courseChange() {
    return 0.01f;
}  // INT(R * 15 + 1) = 1

struct GameTest : ::testing::Test {
    fake::FakeMachine machine;
    Program program{machine};
    Board& board = program.game.board;

    GameTest() {
        machine.setMousePresent(false);
        program.mouseState = MouseState{0, MOUSE_HOME_X, MOUSE_HOME_Y, 0, 0};
    }

    Snake& snake(int n) { return program.game.snakes[n]; }

    // An empty walled grid with all four snakes dead and out of the way.
    void clearBoard() {
        board = Board{};
        for (int c = 1; c <= BOARD_COLUMNS; ++c)
            board.at(1, c) = board.at(BOARD_ROWS, c) = CELL_WALL;
        for (int r = 1; r <= BOARD_ROWS; ++r)
            board.at(r, 1) = board.at(r, BOARD_COLUMNS) = CELL_WALL;
        for (Snake& s : program.game.snakes.span()) s = Snake{0, 2, 2, 0, 0, s.score};
    }
    // A living snake with its head on the grid.
    void placeSnake(int n, int row, int column, int rowStep, int columnStep) {
        snake(n) = Snake{1,
                         static_cast<int16_t>(row),
                         static_cast<int16_t>(column),
                         static_cast<int16_t>(rowStep),
                         static_cast<int16_t>(columnStep),
                         snake(n).score};
        board.at(row, column) = static_cast<int16_t>(n);
    }
    std::vector<int> scores() {
        std::vector<int> out;
        for (const Snake& s : program.game.snakes.span()) out.push_back(s.score);
        return out;
    }
};

}  // namespace quorx::testing
