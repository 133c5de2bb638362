#pragma once
// Game controllers, beyond the PC: two players on one keyboard is cramped, so a host that has
// pads lets the first act as player 1's bound keys and the second as player 2's. The program
// tells the machine the keys (Machine::bindGamepad); the pads' A and B are Enter and Escape.
#include <array>

#include "platform/key_code.h"

namespace quorx {

constexpr int GAMEPADS = 2;

// A pad's eight directions in keypad order, as the players' bindings are kept: up-left, up,
// up-right, left, right, down-left, down, down-right.
using GamepadKeys = std::array<KeyCode, 8>;

enum class PadButton { A, B };

}  // namespace quorx
