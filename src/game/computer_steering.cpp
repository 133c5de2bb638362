#include "game/computer_steering.h"

#include <utility>

#include "game/random_draw.h"

namespace quorx {
namespace {

struct Direction {
    int dr;
    int dc;
};

int coin(TextConsole& con) {
    return randomInt(con, 2, 0);
}
int sign(TextConsole& con) {
    return randomInt(con, 2, 1) * 2 - 3;
}
int component(TextConsole& con) {
    return randomInt(con, 3, -1);
}

// Takes the direction when its cell is free; only CELL_EMPTY counts as free.
bool tryDirection(const Board& board, Snake& s, Direction d) {
    if (board.at(s.row + d.dr, s.column + d.dc) != CELL_EMPTY) return false;
    s.rowStep = static_cast<int16_t>(d.dr);
    s.columnStep = static_cast<int16_t>(d.dc);
    return true;
}

// One chance in 15. The new course may point straight back; the trail behind makes that fail
// except at a round's first step.
void changeCourse(Program& p, Snake& s) {
    TextConsole& con = p.console;
    if (randomInt(con, 15, 1) != 1) return;
    Direction d;
    d.dr = component(con);
    d.dc = component(con);
    if (d.dr == 0 && d.dc == 0) {
        if (coin(con) == 1)
            d.dr = sign(con);
        else
            d.dc = sign(con);
    }
    if (p.settings.allowDiagonals == 0 && d.dr != 0 && d.dc != 0) {
        if (coin(con) == 1)
            d.dr = 0;
        else
            d.dc = 0;
    }
    tryDirection(p.game.board, s, d);
}

// Tries 1-4: the four straight directions in an order fixed by a random first pick. `d` is
// left at the last direction tried.
bool searchStraight(Program& p, Snake& s, Direction& d) {
    TextConsole& con = p.console;
    d = {0, 0};
    if (coin(con) == 1)
        d.dr = sign(con);
    else
        d.dc = sign(con);
    const Board& b = p.game.board;
    if (tryDirection(b, s, d)) return true;
    d = {-d.dr, -d.dc};  // one of the two is 0
    if (tryDirection(b, s, d)) return true;
    std::swap(d.dr, d.dc);
    if (tryDirection(b, s, d)) return true;
    d = {-d.dr, -d.dc};
    return tryDirection(b, s, d);
}

// Tries 5-8: with diagonals, a random diagonal, its opposite, then the remaining two in a
// random order. Kept as on the PC: only the pick of try 5 depends on diagonals being allowed;
// without them tries 6-8 turn the last straight direction about, which fails again, and the
// coin of try 7 is still drawn.
bool searchDiagonal(Program& p, Snake& s, Direction d) {
    TextConsole& con = p.console;
    const Board& b = p.game.board;
    if (p.settings.allowDiagonals != 0) {
        d.dr = sign(con);
        d.dc = sign(con);
        if (tryDirection(b, s, d)) return true;
    }
    d = {-d.dr, -d.dc};
    if (tryDirection(b, s, d)) return true;
    if (coin(con) == 1)
        d.dr = -d.dr;
    else
        d.dc = -d.dc;
    if (tryDirection(b, s, d)) return true;
    d = {-d.dr, -d.dc};
    return tryDirection(b, s, d);
}

// When every try fails the course stays, and the snake dies at the next step.
void lookAhead(Program& p, Snake& s) {
    if (p.game.board.at(s.row + s.rowStep, s.column + s.columnStep) == CELL_EMPTY) return;
    Direction d{0, 0};
    if (searchStraight(p, s, d)) return;
    searchDiagonal(p, s, d);
}

}  // namespace

void steerComputerSnakes(Program& p) {
    // Dead snakes are steered too; what they are given is never used.
    for (int n = p.settings.playerCount + 1; n <= 4; ++n) {
        Snake& s = p.game.snakes[n];
        changeCourse(p, s);
        lookAhead(p, s);
    }
}

}  // namespace quorx
