#pragma once
// The program-wide settings that the front end edits and the game reads. A Settings as built
// holds the defaults, written here once; start-up (setDefaults) puts them back. Nothing is saved.
#include <array>
#include <cstdint>

#include "platform/key_code.h"
#include "records/one_based.h"

namespace quorx {

constexpr int COLOR_BACKGROUND = 0;  // colors[1..4] are the snakes'
constexpr int COLOR_BORDER = 5;
constexpr int COLOR_OBSTACLE = 6;
constexpr int KEY_BINDINGS = 16;  // 1..8 player 1, 9..16 player 2, in keypad order

// Player 1 on the keypad's arrows and corners, player 2 on Q W E / A D / Z X C; each group in
// keypad order: up-left, up, up-right, left, right, down-left, down, down-right.
inline OneBased<KeyCode, KEY_BINDINGS> defaultKeyBindings() {
    constexpr uint8_t player1[] = {SCAN_HOME,  SCAN_UP,  SCAN_PGUP, SCAN_LEFT,
                                   SCAN_RIGHT, SCAN_END, SCAN_DOWN, SCAN_PGDN};
    constexpr char player2[] = {'Q', 'W', 'E', 'A', 'D', 'Z', 'X', 'C'};
    OneBased<KeyCode, KEY_BINDINGS> bindings;
    for (int i = 0; i < 8; ++i) {
        bindings[i + 1] = extendedKey(player1[i]);
        bindings[i + 9] = charKey(player2[i]);
    }
    return bindings;
}

struct Settings {
    int16_t playerCount = 1;     // 0..2
    int16_t allowDiagonals = 0;  // flags: 0 or 1
    int16_t trailsDisappear = 1;
    int16_t obstaclesOn = 0;
    int16_t maxObstacles = 5;                                 // 5..25
    int16_t speedLevel = 3;                                   // 1 (fastest) .. 5
    std::array<int16_t, 7> colors{0, 9, 12, 11, 10, 13, 14};  // indexed from 0
    OneBased<KeyCode, KEY_BINDINGS> keyBindings = defaultKeyBindings();
};

}  // namespace quorx
