#include "game/player_steering.h"

#include "ui/key_reader.h"
#include "ui/mouse_reader.h"

namespace quorx {
namespace {

struct Step {
    int16_t row;
    int16_t column;
};

// Each player's eight bindings, in keypad order.
constexpr Step BINDING_STEPS[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                   {0, 1},   {1, -1}, {1, 0},  {1, 1}};
// Offsets into a player's bindings, diagonals first as they are compared.
constexpr int DIAGONAL_BINDINGS[4] = {1, 3, 6, 8};
constexpr int STRAIGHT_BINDINGS[4] = {2, 4, 5, 7};

void turn(Snake& snake, Step step) {
    snake.rowStep = step.row;
    snake.columnStep = step.column;
}

// Compares the key with one group of a player's bindings; the first equal one turns the snake.
void matchGroup(Program& p, const KeyCode& key, int firstBinding, const int (&group)[4],
                Snake& snake) {
    for (int offset : group) {
        if (key == p.settings.keyBindings[firstBinding - 1 + offset]) {
            turn(snake, BINDING_STEPS[offset - 1]);
            return;
        }
    }
}

void steerByKeys(Program& p, const KeyCode& key, int firstBinding, Snake& snake) {
    if (p.settings.allowDiagonals != 0) matchGroup(p, key, firstBinding, DIAGONAL_BINDINGS, snake);
    // The straight bindings come second, so a key bound both ways ends straight.
    matchGroup(p, key, firstBinding, STRAIGHT_BINDINGS, snake);
}

// The movement rules, only the first that applies: vertical before horizontal.
void steerByMotion(Snake& snake, int dx, int dy) {
    if (dy < -MOUSE_STEER_THRESHOLD)
        turn(snake, {-1, 0});
    else if (dy > MOUSE_STEER_THRESHOLD)
        turn(snake, {1, 0});
    else if (dx < -MOUSE_STEER_THRESHOLD)
        turn(snake, {0, -1});
    else if (dx > MOUSE_STEER_THRESHOLD)
        turn(snake, {0, 1});
}

// One mouse reading; false when the right button asked to leave the match.
bool pollMouse(Program& p) {
    // The left button does nothing in a match, and its latch is left as it was.
    const MouseMove move = readMouseMove(p.mouse, p.mouseState, MouseButtons::RIGHT_ONLY);
    if (move.press == MousePress::RIGHT) {
        p.game.quitRequested = 1;
        return false;
    }
    // Not gated by playerCount, kept as on the PC: the mouse turns snake 1 even when the
    // program steers it.
    steerByMotion(p.game.snakes[1], move.dx, move.dy);
    recentreMouseNearEdges(p.mouse, p.mouseState);
    return true;
}

KeyCode upperCased(KeyCode key) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
    return key;
}

}  // namespace

void steerPlayers(Program& p) {
    // The key is read first, whatever follows.
    const KeyCode key = readKey(p.console);
    if (p.mouseState.present != 0 && !pollMouse(p)) return;
    if (key.empty()) return;
    if (key == charKey(KEY_ESCAPE)) {
        p.game.quitRequested = 1;
        return;
    }
    const KeyCode steering = upperCased(key);
    if (p.settings.playerCount > 0) steerByKeys(p, steering, 1, p.game.snakes[1]);
    if (p.settings.playerCount == 2) steerByKeys(p, steering, 9, p.game.snakes[2]);
}

}  // namespace quorx
