#pragma once
// The mouse driver's interrupt as the program uses it: the registers of a call, the three
// functions, and what the driver answers. Every backend's driver and the program share these.
#include <cstdint>

namespace quorx {

// The registers of a mouse-interrupt call.
struct RegisterRecord {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0;
};

// Functions, by the number in ax.
constexpr uint16_t MOUSE_FUNCTION_RESET = 0;         // ax: present (all bits) or 0; bx: buttons
constexpr uint16_t MOUSE_FUNCTION_READ = 3;          // bx: buttons; cx, dx: position
constexpr uint16_t MOUSE_FUNCTION_SET_POSITION = 4;  // cx, dx: the new position

constexpr uint16_t MOUSE_DRIVER_PRESENT = 0xFFFF;
// Bits of the buttons word.
constexpr uint16_t MOUSE_BUTTON_LEFT = 1;
constexpr uint16_t MOUSE_BUTTON_RIGHT = 2;

// The driver's virtual pixels in text mode: x 0-639, y 0-199, 8 to a cell.
constexpr int MOUSE_MAX_X = 639;
constexpr int MOUSE_MAX_Y = 199;
constexpr int MOUSE_PIXELS_PER_CELL = 8;

// Home of the pointer, near the centre of the screen (column 41, row 13): where the program puts
// it at start-up and whenever it comes near an edge.
constexpr int16_t MOUSE_HOME_X = 320;
constexpr int16_t MOUSE_HOME_Y = 96;

}  // namespace quorx
