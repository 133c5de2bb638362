/*
 * Checks the board against a simulated machine whose screen can be read back and whose random
 * numbers are set in advance. The drawing tests compare characters and colours, the set-up tests
 * feed chosen draws and count how many were used, and the movement tests place snakes by hand and
 * run single steps. Because draws are consumed in sequence, the set-up tests depend on the order
 * in which the game asks for them: four directions, the obstacle count, then row and column of
 * each attempt.
 */
#include "game/board.h"

#include <gtest/gtest.h>

#include "support/game_test_support.h"

namespace quorx {
namespace {

using testing::directionDraw;
using testing::drawFor;

struct BoardTest : testing::GameTest {
    // Background 1, snakes 9, 12, 11 and 10, border 13, obstacles 14: all different, so a colour
    // taken from the wrong entry shows up.
    BoardTest() { program.settings.colors = {1, 9, 12, 11, 10, 13, 14}; }
    // These helpers repeat the ranges that placeObstacles passes to randomInt. If a range changes
    // there, it must change here too, or the draws will stand for other values.
    float countDraw(int count) { return drawFor(count, program.settings.maxObstacles - 2, 3); }
    static float rowDraw(int top) { return drawFor(top, 22, 2); }
    static float columnDraw(int left) { return drawFor(left, 38, 2); }
    // Start directions that keep every random draw after them for the obstacles.
    static std::vector<float> rightwards() { return std::vector<float>(4, directionDraw(1)); }
    int obstacleCells() {
        int n = 0;
        for (int16_t cell : board.cells) n += cell == CELL_OBSTACLE;
        return n;
    }
};

// --- drawing ---------------------------------------------------------------------------------

TEST_F(BoardTest, FieldIsWalledInBorderColourOverTheBackground) {
    machine.page().setCell(25, 1, 'x', 0x4F);  // the clear reaches row 25 too
    drawField(program);
    const uint8_t wall = makeAttribute(13, 1);
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(machine.text(1, c, 1), "\xDB") << c;
        EXPECT_EQ(machine.text(24, c, 1), "\xDB") << c;
        EXPECT_EQ(machine.attribute(24, c), wall) << c;
    }
    for (int r = 2; r <= 23; ++r) {
        EXPECT_EQ(machine.glyphs(r, 1, 2), "██") << r;
        EXPECT_EQ(machine.text(r, 3, 76), std::string(76, ' ')) << r;
        EXPECT_EQ(machine.glyphs(r, 79, 2), "██") << r;
        EXPECT_EQ(machine.attribute(r, 40), wall) << r;
    }
    EXPECT_EQ(machine.text(25, 1, 80), std::string(80, ' '));
    // The mask 0x70 picks the background bits. The cell written above had 0x4F, which would leave
    // 0x40 here if the clear had missed it.
    EXPECT_EQ(machine.attribute(25, 1) & 0x70, 0) << "cleared on black";
}

TEST_F(BoardTest, ScoreboardShowsEachScoreInItsSnakeColourOnBlack) {
    snake(1).score = 0;
    snake(2).score = 7;
    snake(3).score = 21;
    snake(4).score = 123;
    drawScoreboard(program);
    // One space comes from drawScoreboard; the spaces directly around the number come from
    // printInteger.
    EXPECT_EQ(machine.glyphs(25, 15, 6), "██  0 ");
    EXPECT_EQ(machine.glyphs(25, 30, 6), "██  7 ");
    EXPECT_EQ(machine.glyphs(25, 45, 7), "██  21 ");
    EXPECT_EQ(machine.glyphs(25, 60, 8), "██  123 ");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(machine.attribute(25, 15 * n + 3), makeAttribute(program.settings.colors[n], 0));
}

// --- set-up ----------------------------------------------------------------------------------

TEST_F(BoardTest, SetUpGivesEachSnakeItsDrawnDirectionAndStartCell) {
    struct Case {
        float r;
        int16_t rowStep, columnStep;
    };
    // The draws sit on the edges of the four equal bands: 0.2499 times 4 is still below 1 and
    // gives the first direction, while 0.25 gives the second.
    const Case cases[] = {{0.0f, 0, 1}, {0.2499f, 0, 1}, {0.25f, 0, -1},
                          {0.5f, 1, 0}, {0.75f, -1, 0},  {0.9999f, -1, 0}};
    for (const Case& c : cases) {
        board.at(5, 5) = 3;  // left over from an earlier round
        snake(2).score = 4;
        machine.setRandomSequence(std::vector<float>(4, c.r));
        // The machine's counter runs on over the cases, so only the difference belongs to this
        // set-up.
        const int drawsBefore = machine.randomDraws();
        setUpRound(program);
        EXPECT_EQ(machine.randomDraws() - drawsBefore, 4) << "no draws after the directions";
        EXPECT_EQ(board.at(5, 5), CELL_EMPTY);
        for (int n = 1; n <= 4; ++n) {
            const Snake& s = snake(n);
            EXPECT_EQ(s.alive, 1);
            EXPECT_EQ(s.rowStep, c.rowStep) << c.r;
            EXPECT_EQ(s.columnStep, c.columnStep) << c.r;
            EXPECT_EQ(s.row, START_CELLS[n - 1].row);
            EXPECT_EQ(s.column, START_CELLS[n - 1].column);
            EXPECT_EQ(board.at(s.row, s.column), n);
            EXPECT_EQ(machine.glyphs(s.row, 2 * s.column - 1, 2), "██");
            EXPECT_EQ(machine.attribute(s.row, 2 * s.column) & 0x0F, program.settings.colors[n]);
        }
        EXPECT_EQ(snake(2).score, 4) << "scores survive the set-up";
    }
}

TEST_F(BoardTest, SetUpWallsTheBorderOnly) {
    machine.setRandomSequence(rightwards());
    setUpRound(program);
    int walls = 0;
    for (int r = 1; r <= BOARD_ROWS; ++r)
        for (int c = 1; c <= BOARD_COLUMNS; ++c) {
            const bool border = r == 1 || r == 24 || c == 1 || c == 40;
            EXPECT_EQ(board.at(r, c) == CELL_WALL, border) << r << "," << c;
            walls += board.at(r, c) == CELL_WALL;
        }
    // Two full rows of 40 and two sides of 22, 124 in all; the corners are counted once, with the
    // rows.
    EXPECT_EQ(walls, 2 * 40 + 2 * 22);
}

TEST_F(BoardTest, DirectionsCountAndThenRowAndColumnOfEachAttempt) {
    program.settings.obstaclesOn = 1;
    program.settings.maxObstacles = 5;
    std::vector<float> draws = rightwards();
    draws.push_back(countDraw(3));
    for (float r :
         {rowDraw(2), columnDraw(2), rowDraw(20), columnDraw(36), rowDraw(8), columnDraw(30)})
        draws.push_back(r);
    machine.setRandomSequence(draws);
    setUpRound(program);
    // Four directions, one count, and a row and a column for each of three attempts: 11 draws.
    EXPECT_EQ(machine.randomDraws(), 4 + 1 + 2 * 3);
    for (auto [t, l] : {std::pair{2, 2}, {20, 36}, {8, 30}})
        for (int r = t; r < t + 3; ++r)
            for (int c = l; c < l + 3; ++c) {
                EXPECT_EQ(board.at(r, c), CELL_OBSTACLE) << r << "," << c;
            }
    // Three blocks of nine cells, the blank-looking centres included.
    EXPECT_EQ(obstacleCells(), 27);
    // Drawn with a blank centre, in the obstacle colour on the background.
    EXPECT_EQ(machine.glyphs(20, 71, 6), "██████");
    // The block's left column 36 begins at screen column 2 * 36 - 1 = 71.
    EXPECT_EQ(machine.glyphs(21, 71, 6), "██  ██");
    EXPECT_EQ(machine.glyphs(22, 71, 6), "██████");
    // Screen column 73 is the left half of the blank centre, board column 37, so this reads the
    // colours of a space and not of a block.
    EXPECT_EQ(machine.attribute(21, 73), makeAttribute(14, 1));
}

TEST_F(BoardTest, RefusedObstacleAttemptsAreNotRepeated) {
    program.settings.obstaclesOn = 1;
    program.settings.maxObstacles = 10;
    struct Attempt {
        int top, left;
        bool placed;
    };
    // The last row fits exactly: from (21, 37) the block reaches row 23 and column 39, the last
    // interior cell. One column further right, or one row further down, would touch the wall.
    const Attempt attempts[] = {
        {5, 5, true},                     // free
        {6, 6, false},                    // overlaps the first
        {11, 9, false},                   // covers snake 1's start cell (12, 10)
        {22, 10, false},                  // runs into the bottom wall
        {23, 2, false},  {2, 38, false},  // runs into the right wall
        {2, 39, false},  {21, 37, true},  // the last block that fits, in the corner
    };
    std::vector<float> draws = rightwards();
    // With a maximum of 10 the count can be 3 to 10, so 8 attempts are possible, one for each row
    // above.
    draws.push_back(countDraw(8));
    for (const Attempt& a : attempts) {
        draws.push_back(rowDraw(a.top));
        draws.push_back(columnDraw(a.left));
    }
    machine.setRandomSequence(draws);
    setUpRound(program);
    EXPECT_EQ(machine.randomDraws(), 4 + 1 + 2 * 8);
    // Only the two placed blocks count, 9 cells each; a partly written refused block would raise
    // the number.
    EXPECT_EQ(obstacleCells(), 18);
    EXPECT_EQ(board.at(12, 10), 1);
    for (const Attempt& a : attempts) {
        if (a.placed) {
            EXPECT_EQ(board.at(a.top + 1, a.left + 1), CELL_OBSTACLE) << a.top << "," << a.left;
        }
    }
    EXPECT_EQ(board.at(24, 38), CELL_WALL);
}

TEST_F(BoardTest, ObstacleCountRunsFromThreeToTheMaximum) {
    program.settings.obstaclesOn = 1;
    for (int max : {5, 25}) {
        program.settings.maxObstacles = static_cast<int16_t>(max);
        // The two ends of the random range: 0 gives the smallest count, and a value just below 1
        // gives the maximum.
        for (auto [r, count] : {std::pair{0.0f, 3}, {0.9999999f, max}}) {
            std::vector<float> draws = rightwards();
            draws.push_back(r);
            // A draw of 0.99 gives top 23 and left 39, a block that leaves the interior, so the
            // board stays free of obstacles whatever the count.
            draws.insert(draws.end(), 2 * static_cast<std::size_t>(count), 0.99f);  // all refused
            machine.setRandomSequence(draws);
            const int before = machine.randomDraws();
            setUpRound(program);
            // Five draws for the directions and the count, then two per attempt: a maximum of 25
            // gives 55 draws at the upper end.
            EXPECT_EQ(machine.randomDraws() - before, 5 + 2 * count) << max << " " << r;
        }
    }
}

// --- movement --------------------------------------------------------------------------------

struct MoveTest : BoardTest {
    // Trails are kept unless a test turns clearing on, so by default the cells a snake has passed
    // can still be checked after its death.
    MoveTest() {
        clearBoard();
        program.settings.trailsDisappear = 0;
    }
};

TEST_F(MoveTest, EmptyTargetTakesTheSnakeAndIsDrawn) {
    placeSnake(1, 5, 5, 1, 1);
    placeSnake(2, 10, 10, 0, -1);
    moveSnakes(program);
    EXPECT_EQ(snake(1).row, 6);
    EXPECT_EQ(snake(1).column, 6);
    EXPECT_EQ(board.at(6, 6), 1);
    EXPECT_EQ(board.at(5, 5), 1) << "the trail stays";
    // Board column 6 starts at screen column 11.
    EXPECT_EQ(machine.glyphs(6, 11, 2), "██");
    EXPECT_EQ(machine.attribute(6, 11) & 0x0F, 9);
    EXPECT_EQ(board.at(10, 9), 2);
    EXPECT_EQ(machine.attribute(10, 17) & 0x0F, 12);
    EXPECT_EQ(scores(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(MoveTest, TwoSnakesHeadingForOneCellTheLowerNumberedTakesIt) {
    placeSnake(1, 5, 5, 0, 1);
    placeSnake(2, 5, 7, 0, -1);
    placeSnake(3, 15, 5, 0, 1);
    placeSnake(4, 15, 15, 0, 1);
    // Snake 1 moves first and fills (5, 6); snake 2 then finds that cell taken and dies in the
    // same step.
    moveSnakes(program);
    EXPECT_EQ(board.at(5, 6), 1);
    EXPECT_EQ(snake(2).alive, 0);
    // The dead snake keeps its head and steps.
    EXPECT_EQ(snake(2).column, 7);
    EXPECT_EQ(snake(2).columnStep, -1);
    // Snakes 3 and 4 score although their own turn in this step comes after the death.
    EXPECT_EQ(scores(), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(machine.glyphs(25, 15, 6), "██  1 ") << "the scoreboard is redrawn";
    EXPECT_EQ(board.at(15, 6), 3) << "later snakes still move";
}

TEST_F(MoveTest, TwoDeathsInOneStepScoreForEverySnakeStillAlive) {
    placeSnake(1, 5, 5, 0, 1);
    placeSnake(2, 10, 2, 0, -1);  // into the wall
    placeSnake(3, 10, 39, 0, 1);  // into the wall
    placeSnake(4, 15, 15, -1, 0);
    moveSnakes(program);
    // Snake 2's death gives a point to 1, 3 and 4; snake 3's then gives one to 1 and 4. Snake 3
    // keeps the point it earned before dying.
    EXPECT_EQ(scores(), (std::vector<int>{2, 0, 1, 2}));
    EXPECT_EQ(machine.glyphs(25, 60, 6), "██  2 ");
    EXPECT_EQ(machine.glyphs(25, 45, 6), "██  1 ");
}

TEST_F(MoveTest, DeadSnakeTrailIsClearedOnlyWhenTrailsDisappear) {
    for (int16_t disappear : {0, 1}) {
        clearBoard();
        program.settings.trailsDisappear = disappear;
        placeSnake(2, 5, 6, 0, 0);
        placeSnake(2, 5, 7, 0, 0);
        // The last call for a snake sets its head and step; the calls before it lay the trail
        // behind it at columns 6 and 7.
        placeSnake(2, 5, 8, 0, 1);
        board.at(5, 9) = CELL_OBSTACLE;
        placeSnake(1, 10, 10, 0, 1);
        program.console.setForeground(7);
        moveSnakes(program);
        EXPECT_EQ(snake(2).alive, 0);
        for (int c = 6; c <= 8; ++c) EXPECT_EQ(board.at(5, c), disappear ? CELL_EMPTY : 2) << c;
        EXPECT_EQ(board.at(5, 9), CELL_OBSTACLE);
        EXPECT_EQ(board.at(10, 11), 1) << "other trails stay";
        if (disappear) {
            EXPECT_EQ(machine.text(5, 11, 6), "      ");
            // The background colour sits in bits 4 to 6 of the attribute, so colour 1 reads as 1
            // << 4.
            EXPECT_EQ(machine.attribute(5, 11) & 0x70, 1 << 4) << "blanked in the background";
        }
    }
}

TEST_F(MoveTest, LaterSnakeMayEnterACellFreedInTheSameStep) {
    program.settings.trailsDisappear = 1;
    placeSnake(1, 5, 5, 0, 0);  // stands still: runs into its own head
    placeSnake(1, 5, 6, 0, -1);
    placeSnake(2, 6, 6, -1, 0);  // heads for (5, 6), snake 1's trail
    // Snake 1 runs from (5, 6) into its own cell (5, 5) and dies, and both cells are emptied
    // before snake 2's turn. With the numbers exchanged, the snake heading for (5, 6) would move
    // first and find it occupied.
    moveSnakes(program);
    EXPECT_EQ(snake(1).alive, 0);
    EXPECT_EQ(snake(2).alive, 1);
    EXPECT_EQ(board.at(5, 6), 2);
    EXPECT_EQ(board.at(5, 5), CELL_EMPTY);
    EXPECT_EQ(scores(), (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(MoveTest, DiagonalStepPassesBetweenCellsThatMeetAtACorner) {
    placeSnake(2, 4, 5, 0, 0);
    placeSnake(2, 5, 6, 0, 0);
    // Snake 2 serves only as two filled cells, at (4, 5) and (5, 6), and must not move itself.
    snake(2).alive = 0;
    placeSnake(1, 5, 5, -1, 1);
    // Only the target (4, 6) is tested, not the two cells beside the diagonal.
    moveSnakes(program);
    EXPECT_EQ(snake(1).alive, 1);
    EXPECT_EQ(board.at(4, 6), 1);
}

TEST_F(MoveTest, ReversingIsSafeAtTheFirstStepOnly) {
    program.settings.trailsDisappear = 1;
    machine.setRandomSequence(rightwards());
    setUpRound(program);
    // The set-up pointed the snake right, so this is a full reversal; only the start cell is
    // filled, and (12, 9) is still empty.
    snake(1).columnStep = -1;  // back from the start cell: nothing there yet
    moveSnakes(program);
    EXPECT_EQ(snake(1).alive, 1);
    EXPECT_EQ(snake(1).column, 9);
    snake(1).columnStep = 1;  // back onto its own previous cell
    moveSnakes(program);
    EXPECT_EQ(snake(1).alive, 0);
    EXPECT_EQ(board.at(12, 10), CELL_EMPTY) << "its whole trail goes, the start cell included";
}

TEST_F(MoveTest, DeadSnakesAreSkipped) {
    placeSnake(1, 5, 5, 0, 1);
    snake(1).alive = 0;
    placeSnake(2, 8, 8, 0, 1);
    board.at(8, 9) = CELL_WALL;
    snake(2).alive = 0;
    moveSnakes(program);
    // A living snake 1 would have filled this cell, the one its step points to.
    EXPECT_EQ(board.at(5, 6), CELL_EMPTY);
    EXPECT_EQ(scores(), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace quorx
