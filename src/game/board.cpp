/*
 * Keeps the round's grid and the screen in step: whatever is put into a cell or cleared from it
 * during play is printed at once. A set-up fills the grid in a fixed order, walls, snakes, then
 * obstacles, so that each obstacle can be tested against what already stands there. A move reads
 * only the grid, never the screen; a blocked snake dies, which raises the other living snakes'
 * scores, redraws the scoreboard and may free its trail. The console's current colours are shared
 * state that the drawing functions set and leave behind.
 */
#include "game/board.h"

#include <string>

#include "game/random_draw.h"
#include "platform/cp437.h"

namespace quorx {
namespace {

constexpr int SCOREBOARD_ROW = 25;
constexpr int OBSTACLE_SIZE = 3;

// Screen column of the left half of board column c.
constexpr int screenColumn(int column) {
    // A board cell is two characters wide: column 1 covers screen columns 1-2 and column 40 covers
    // 79-80.
    return 2 * column - 1;
}

// Prints in the console's current colours, so the caller sets them first.
void printCell(TextConsole& console, int row, int column, std::string_view text) {
    console.setCursor(row, screenColumn(column));
    console.printText(text);
}

void setWalls(Board& board) {
    for (int c = 1; c <= BOARD_COLUMNS; ++c) {
        board.at(1, c) = CELL_WALL;
        board.at(BOARD_ROWS, c) = CELL_WALL;
    }
    // The corners belong to the top and bottom rows already set, so the sides run from row 2 to
    // 23.
    for (int r = 2; r <= BOARD_ROWS - 1; ++r) {
        board.at(r, 1) = CELL_WALL;
        board.at(r, BOARD_COLUMNS) = CELL_WALL;
    }
}

void drawStartDirections(Program& p) {
    for (int n = 1; n <= 4; ++n) {
        Snake& s = p.game.snakes[n];
        // One draw per snake, giving 1 to 4; the default branch is therefore the value 4.
        switch (randomInt(p.console, 4, 1)) {
            case 1:
                s.rowStep = 0, s.columnStep = 1;
                break;
            case 2:
                s.rowStep = 0, s.columnStep = -1;
                break;
            case 3:
                s.rowStep = 1, s.columnStep = 0;
                break;
            default:
                s.rowStep = -1, s.columnStep = 0;
                break;
        }
    }
}

void placeSnakes(Program& p) {
    for (int n = 1; n <= 4; ++n) {
        Snake& s = p.game.snakes[n];
        s.row = START_CELLS[n - 1].row;
        s.column = START_CELLS[n - 1].column;
        p.game.board.at(s.row, s.column) = static_cast<int16_t>(n);
        p.console.setForeground(p.settings.colors[static_cast<std::size_t>(n)]);
        printCell(p.console, s.row, s.column, BLOCK_CELL);
    }
}

// The block is tested for lying in the interior before any of its cells is read.
bool obstacleFits(const Board& board, int top, int left) {
    const int bottom = top + OBSTACLE_SIZE - 1;
    const int right = left + OBSTACLE_SIZE - 1;
    // Testing two opposite corners is enough for the whole block. With top 23 the bottom would be
    // row 25, outside the grid, so this must come before the reads.
    if (!isInterior(top, left) || !isInterior(bottom, right)) return false;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (board.at(r, c) != CELL_EMPTY) return false;
    return true;
}

void placeObstacle(Program& p, int top, int left) {
    for (int r = top; r < top + OBSTACLE_SIZE; ++r)
        for (int c = left; c < left + OBSTACLE_SIZE; ++c) p.game.board.at(r, c) = CELL_OBSTACLE;
    // The centre cell is an obstacle too, although it is drawn blank.
    const std::string solid = fullBlocks(2 * OBSTACLE_SIZE);
    printCell(p.console, top, left, solid);
    printCell(p.console, top + 1, left, std::string(BLOCK_CELL) + "  " + BLOCK_CELL);
    printCell(p.console, top + 2, left, solid);
}

void placeObstacles(Program& p) {
    const Settings& s = p.settings;
    p.console.setColor(s.colors[COLOR_OBSTACLE], s.colors[COLOR_BACKGROUND]);
    // Gives 3 up to maxObstacles: a maximum of 5 leaves three possible values, 3, 4 and 5. It
    // counts attempts, so fewer obstacles may end up on the board.
    const int count = randomInt(p.console, s.maxObstacles - 2, 3);
    for (int i = 0; i < count; ++i) {
        const int top = randomInt(p.console, 22, 2);
        const int left = randomInt(p.console, 38, 2);
        // A refused attempt is not repeated.
        if (obstacleFits(p.game.board, top, left)) placeObstacle(p, top, left);
    }
}

void clearTrail(Program& p, int n) {
    p.console.setBackground(p.settings.colors[COLOR_BACKGROUND]);
    for (int r = 2; r <= BOARD_ROWS - 1; ++r)
        for (int c = 2; c <= BOARD_COLUMNS - 1; ++c)
            if (p.game.board.at(r, c) == n) {
                p.game.board.at(r, c) = CELL_EMPTY;
                printCell(p.console, r, c, "  ");
            }
}

void killSnake(Program& p, int n) {
    // Must come before the scoring loop, or the dying snake would earn a point for its own death.
    p.game.snakes[n].alive = 0;
    // Also the snakes that have not moved yet in this step score.
    for (Snake& other : p.game.snakes.span())
        if (other.alive != 0) ++other.score;
    drawScoreboard(p);
    if (p.settings.trailsDisappear != 0) clearTrail(p, n);
}

}  // namespace

void drawField(Program& p) {
    TextConsole& con = p.console;
    // The clear is done on black so that the scoreboard row below the field stays black; the
    // field's own colours are set only afterwards.
    con.setBackground(0);
    con.clearScreen();
    con.setColor(p.settings.colors[COLOR_BORDER], p.settings.colors[COLOR_BACKGROUND]);
    const std::string fullRow = fullBlocks(SCREEN_COLUMNS);
    const std::string sideRow = BLOCK_CELL + std::string(SCREEN_COLUMNS - 4, ' ') + BLOCK_CELL;
    con.setCursor(1, 1);
    con.printText(fullRow);
    con.setCursor(BOARD_ROWS, 1);
    con.printText(fullRow);
    // Each row is printed whole and no text ends its line, so the screen never scrolls.
    for (int r = 2; r <= BOARD_ROWS - 1; ++r) {
        con.setCursor(r, 1);
        con.printText(sideRow);
    }
}

void drawScoreboard(Program& p) {
    for (int n = 1; n <= 4; ++n) {
        p.console.setColor(p.settings.colors[static_cast<std::size_t>(n)], 0);
        p.console.setCursor(SCOREBOARD_ROW, 15 * n);
        p.console.printText(std::string(BLOCK_CELL) + " ");
        p.console.printInteger(p.game.snakes[n].score);
    }
}

// Scores are left alone, so they carry over from round to round. The walls are only entered in the
// grid here; drawField prints them.
void setUpRound(Program& p) {
    p.game.board = Board{};
    setWalls(p.game.board);
    for (Snake& s : p.game.snakes.span()) s.alive = 1;
    drawStartDirections(p);
    placeSnakes(p);
    if (p.settings.obstaclesOn != 0) placeObstacles(p);
}

void moveSnakes(Program& p) {
    for (int n = 1; n <= 4; ++n) {
        Snake& s = p.game.snakes[n];
        if (s.alive == 0) continue;
        const int row = s.row + s.rowStep;
        const int column = s.column + s.columnStep;
        int16_t& target = p.game.board.at(row, column);
        // The border walls stop a snake before it can leave the grid, so the target needs no range
        // check as long as each step is at most one cell.
        if (target != CELL_EMPTY) {
            killSnake(p, n);
            // The head position is not updated for a dead snake, so it stays on the last cell it
            // entered.
            continue;
        }
        target = static_cast<int16_t>(n);
        s.row = static_cast<int16_t>(row);
        s.column = static_cast<int16_t>(column);
        p.console.setForeground(p.settings.colors[static_cast<std::size_t>(n)]);
        printCell(p.console, row, column, BLOCK_CELL);
    }
}

}  // namespace quorx
