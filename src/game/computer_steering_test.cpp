/*
 * Checks how steerComputerSnakes turns the program's snakes by scripting the random draws, then
 * comparing both the resulting heading and the number of draws taken. The fixture keeps the snake
 * under test at one cell, and obstacles around that cell decide which try can succeed. steerWith
 * adds the draw of snake 4, runs the steering once and reports whether the count fits, so a test
 * pins the order of the draws as well as the outcome. The last two tests add a real step after the
 * steering and unscripted draws over many trials.
 */
#include "game/computer_steering.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/game_test_support.h"

namespace quorx {
namespace {

using testing::coinDraw;
using testing::componentDraw;
using testing::courseChange;
using testing::noCourseChange;
using testing::signDraw;

struct Dir {
    int dr, dc;
    bool operator==(const Dir&) const = default;
};
constexpr Dir STRAIGHTS[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr Dir DIAGONALS[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int HEAD_ROW = 10;
constexpr int HEAD_COLUMN = 10;

// Snake 3 is the one under test; snake 4 runs free in the open and takes one draw.
struct ComputerSteeringTest : testing::GameTest {
    // Two players leave snakes 3 and 4 to the program. Tests that clear the board again must also
    // place snake 4 again, or its single draw is no longer assured.
    ComputerSteeringTest() {
        program.settings.playerCount = 2;
        clearBoard();
        placeSnake(4, 20, 30, 0, 1);
    }
    void placeSubject(Dir heading) { placeSnake(3, HEAD_ROW, HEAD_COLUMN, heading.dr, heading.dc); }
    void block(Dir d) { board.at(HEAD_ROW + d.dr, HEAD_COLUMN + d.dc) = CELL_OBSTACLE; }
    // The free direction must belong to the given group; otherwise all four cells are blocked.
    void blockAllBut(const Dir (&dirs)[4], Dir free) {
        for (Dir d : dirs)
            if (!(d == free)) block(d);
    }
    Dir heading(int n = 3) { return {snake(n).rowStep, snake(n).columnStep}; }
    // Runs the steering on these draws for snake 3; true when exactly they were used.
    bool steerWith(std::vector<float> draws) {
        // The extra one is the draw of snake 4. A call that takes too few or too many draws makes
        // the result false, even if the heading is right.
        const auto wanted = static_cast<int>(draws.size()) + 1;
        // It goes last because the snakes are steered in number order, so snake 3 has used its
        // draws by then.
        draws.push_back(noCourseChange());  // snake 4
        machine.setRandomSequence(draws);
        const int before = machine.randomDraws();
        steerComputerSnakes(program);
        return machine.randomDraws() - before == wanted;
    }
    // The coin and sign draws that make the first straight pick.
    static std::vector<float> firstPick(Dir d) {
        // Coin 1 picks the row and coin 0 the column, then the sign gives the way along it: {0,
        // -1} becomes coinDraw(0), signDraw(-1).
        if (d.dr != 0) return {coinDraw(1), signDraw(d.dr)};
        return {coinDraw(0), signDraw(d.dc)};
    }
};

TEST_F(ComputerSteeringTest, FreeCellAheadKeepsTheCourseAfterOneDraw) {
    placeSubject({0, 1});
    EXPECT_TRUE(steerWith({noCourseChange()}));
    EXPECT_EQ(heading(), (Dir{0, 1}));
}

// After the first pick comes its opposite, then the pick with its components swapped and negated,
// then the opposite of that. A first pick of {-1, 0} gives {1, 0}, {0, 1}, {0, -1}.
TEST_F(ComputerSteeringTest, StraightTriesVisitTheFourDirectionsInTheirOrder) {
    // Each first pick, then the order of the remaining tries.
    const Dir orders[4][4] = {{{-1, 0}, {1, 0}, {0, 1}, {0, -1}},
                              {{1, 0}, {-1, 0}, {0, -1}, {0, 1}},
                              {{0, -1}, {0, 1}, {1, 0}, {-1, 0}},
                              {{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
    // The straight tries come before the diagonal ones, so the setting must make no difference
    // while a straight cell is free.
    for (int16_t diagonals : {0, 1}) {
        program.settings.allowDiagonals = diagonals;
        for (const auto& order : orders) {
            for (int k = 0; k < 4; ++k) {
                clearBoard();
                placeSnake(4, 20, 30, 0, 1);
                // A diagonal heading into a blocked cell forces a turn, and none of the four
                // straight results can be mistaken for the old course.
                placeSubject({1, 1});
                block({1, 1});
                blockAllBut(STRAIGHTS, order[k]);
                // One draw declines the random change and two make the first pick. Tries 2 to 4
                // follow from that pick without further draws.
                std::vector<float> draws{noCourseChange()};
                for (float r : firstPick(order[0])) draws.push_back(r);
                EXPECT_TRUE(steerWith(draws)) << "no draws after a successful try";
                EXPECT_EQ(heading(), order[k])
                    << "pick " << order[0].dr << "," << order[0].dc << " try " << k + 1;
            }
        }
    }
}

TEST_F(ComputerSteeringTest, DiagonalTriesFollowTheStraightOnesWhenAllowed) {
    program.settings.allowDiagonals = 1;
    for (Dir first : DIAGONALS) {
        for (int coin : {0, 1}) {
            const Dir opposite{-first.dr, -first.dc};
            // The coin chooses which component is flipped. For first = {-1, 1}, coin 1 gives {-1,
            // -1} and then {1, 1}; coin 0 gives the same two the other way round.
            const Dir third = coin == 1 ? Dir{first.dr, -first.dc} : Dir{-first.dr, first.dc};
            const Dir order[4] = {first, opposite, third, {-third.dr, -third.dc}};
            for (int k = 0; k < 4; ++k) {
                clearBoard();
                placeSnake(4, 20, 30, 0, 1);
                placeSubject({1, 0});
                // With every straight cell blocked, the four straight tries fail and the diagonal
                // ones are reached as tries 5 to 8.
                for (Dir d : STRAIGHTS) block(d);
                blockAllBut(DIAGONALS, order[k]);
                // The straight pick is still drawn although it cannot succeed; the two signs after
                // it make the first diagonal pick.
                std::vector<float> draws{noCourseChange(), coinDraw(1), signDraw(1),
                                         signDraw(first.dr), signDraw(first.dc)};
                // Tries 5 and 6 are a pick and its opposite and need no coin; it is drawn when try
                // 7 is reached.
                if (k >= 2) draws.push_back(coinDraw(coin));
                EXPECT_TRUE(steerWith(draws));
                EXPECT_EQ(heading(), order[k])
                    << first.dr << "," << first.dc << " coin " << coin << " try " << k + 5;
            }
        }
    }
}

TEST_F(ComputerSteeringTest, SnakeWithNoFreeNeighbourKeepsItsCourse) {
    struct Case {
        int16_t diagonals;
        bool diagonalsFree;
        std::vector<float> draws;
    };
    const Case cases[] = {
        {1,
         false,
         {noCourseChange(), coinDraw(0), signDraw(1), signDraw(1), signDraw(1), coinDraw(1)}},
        // With diagonals off a free diagonal is no way out; only the coin of try 7 is drawn.
        {0, true, {noCourseChange(), coinDraw(0), signDraw(1), coinDraw(1)}},
    };
    for (const Case& c : cases) {
        program.settings.allowDiagonals = c.diagonals;
        clearBoard();
        placeSnake(4, 20, 30, 0, 1);
        placeSubject({0, 1});
        for (Dir d : STRAIGHTS) block(d);
        if (!c.diagonalsFree)
            for (Dir d : DIAGONALS) block(d);
        EXPECT_TRUE(steerWith(c.draws)) << c.diagonals;
        EXPECT_EQ(heading(), (Dir{0, 1})) << c.diagonals;
    }
}

// The change draw is followed by a row and a column component. If both are 0, a coin and a sign
// replace them. If both are set while diagonals are off, a coin drops one: {1, -1} becomes {0, -1}
// on coin 1 and {1, 0} on coin 0.
TEST_F(ComputerSteeringTest, ChangeOfCourseOneTimeInFifteen) {
    struct Case {
        const char* what;
        int16_t diagonals;
        std::vector<float> draws;  // after the change draw
        Dir expected;
    };
    const Case cases[] = {
        {"down", 0, {componentDraw(1), componentDraw(0)}, {1, 0}},
        {"straight back at the first step", 0, {componentDraw(0), componentDraw(-1)}, {0, -1}},
        {"no move: the coin picks the row",
         0,
         {componentDraw(0), componentDraw(0), coinDraw(1), signDraw(-1)},
         {-1, 0}},
        {"no move: the coin picks the column",
         1,
         {componentDraw(0), componentDraw(0), coinDraw(0), signDraw(1)},
         {0, 1}},
        {"diagonal", 1, {componentDraw(1), componentDraw(-1)}, {1, -1}},
        {"diagonal off: row dropped",
         0,
         {componentDraw(1), componentDraw(-1), coinDraw(1)},
         {0, -1}},
        {"diagonal off: column dropped",
         0,
         {componentDraw(1), componentDraw(-1), coinDraw(0)},
         {1, 0}},
    };
    for (const Case& c : cases) {
        program.settings.allowDiagonals = c.diagonals;
        clearBoard();
        placeSnake(4, 20, 30, 0, 1);
        // Freshly placed, the snake has no trail behind it, which is why the case that turns
        // straight back finds a free cell.
        placeSubject({0, 1});
        std::vector<float> draws{courseChange()};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        EXPECT_TRUE(steerWith(draws)) << c.what;
        EXPECT_EQ(heading(), c.expected) << c.what;
    }
}

// The refused change is not drawn again: three draws are used, and the old course stands because
// the cell ahead is free.
TEST_F(ComputerSteeringTest, ChangeOfCourseIntoAnOccupiedCellIsRefused) {
    placeSubject({0, 1});
    block({1, 0});
    EXPECT_TRUE(steerWith({courseChange(), componentDraw(1), componentDraw(0)}));
    EXPECT_EQ(heading(), (Dir{0, 1}));
}

TEST_F(ComputerSteeringTest, OnlyTheComputerSnakesAreSteered) {
    struct Case {
        int16_t players;
        int draws;  // one each for the computer snakes when nothing blocks them
    };
    for (Case c : {Case{0, 4}, Case{1, 3}, Case{2, 2}}) {
        program.settings.playerCount = c.players;
        clearBoard();
        // Rows 8, 12, 16 and 20 keep the snakes out of each other's way, so no look-ahead costs
        // extra draws.
        for (int n = 1; n <= 4; ++n) placeSnake(n, 4 + 4 * n, 20, 0, 1);
        machine.setRandomSequence(std::vector<float>(4, noCourseChange()));
        const int before = machine.randomDraws();
        steerComputerSnakes(program);
        EXPECT_EQ(machine.randomDraws() - before, c.draws) << c.players;
    }
    // Human snakes heading into a wall are left to their fate.
    program.settings.playerCount = 2;
    clearBoard();
    // Column 39 is the last one before the right wall, and the odd rows leave free cells between
    // the snakes to turn into.
    placeSnake(1, 5, 39, 0, 1);
    placeSnake(2, 7, 39, 0, 1);
    placeSnake(3, 9, 39, 0, 1);
    placeSnake(4, 11, 39, 0, 1);
    steerComputerSnakes(program);
    EXPECT_EQ(heading(1), (Dir{0, 1}));
    EXPECT_EQ(heading(2), (Dir{0, 1}));
    // Only the fact of turning is checked, because the direction of these turns is not scripted.
    EXPECT_NE(heading(3), (Dir{0, 1}));
    EXPECT_NE(heading(4), (Dir{0, 1}));
}

// Steering looks at the grid but does not claim a cell, so both snakes see (10, 10) as free and
// keep their course. The clash is settled in moveSnakes, where snake 3 goes first and snake 4 runs
// into it.
TEST_F(ComputerSteeringTest, TwoSnakesFacingOneFreeCellTheLowerNumberedEntersIt) {
    placeSnake(3, 10, 9, 0, 1);
    placeSnake(4, 10, 11, 0, -1);
    machine.setRandomSequence({noCourseChange(), noCourseChange()});
    steerComputerSnakes(program);
    EXPECT_EQ(heading(3), (Dir{0, 1}));
    EXPECT_EQ(heading(4), (Dir{0, -1}));
    moveSnakes(program);
    EXPECT_EQ(board.at(10, 10), 3);
    EXPECT_EQ(snake(4).alive, 0);
}

// Over many rounds a snake heading into a wall, with free cells on both sides, turns to each
// side about equally often.
TEST_F(ComputerSteeringTest, TurnsAtAWallGoToEachSideAboutEquallyOften) {
    constexpr int TRIALS = 1000;
    int up = 0, down = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        clearBoard();
        placeSnake(4, 20, 30, 0, 1);
        // The first placement leaves column 38 occupied. Without it the snake could also turn back
        // to the left, and up + down would fall short of TRIALS.
        placeSnake(3, 12, 38, 0, 1);
        placeSnake(3, 12, 39, 0, 1);  // into the right wall, its trail behind it
        steerComputerSnakes(program);
        up += heading() == Dir{-1, 0};
        down += heading() == Dir{1, 0};
    }
    EXPECT_EQ(up + down, TRIALS);
    // With even odds, 1000 trials give 500 with a standard deviation of about 16, so a margin of
    // 100 does not fail by chance in practice.
    EXPECT_GE(up, 400);
    EXPECT_LE(up, 600);
    EXPECT_GE(down, 400);
    EXPECT_LE(down, 600);
}

}  // namespace
}  // namespace quorx
