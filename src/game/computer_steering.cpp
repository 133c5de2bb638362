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

// The four straight directions in an order fixed by a random first pick.
bool searchStraight(Program& p, Snake& s) {
    TextConsole& con = p.console;
    Direction d{0, 0};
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

// The four diagonals: a random one, its opposite, then the remaining two in a random order.
bool searchDiagonal(Program& p, Snake& s) {
    TextConsole& con = p.console;
    Direction d;
    d.dr = sign(con);
    d.dc = sign(con);
    const Board& b = p.game.board;
    if (tryDirection(b, s, d)) return true;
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
    if (searchStraight(p, s)) return;
    if (p.settings.allowDiagonals != 0) searchDiagonal(p, s);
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
