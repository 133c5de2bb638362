#pragma once
// The mouse interrupt as the program calls it, for the tests of every backend's mouse driver:
// a call with its registers, a read (function 3) and a new position (function 4).
#include <cstdint>
#include <ostream>

#include "platform/mouse_interrupt.h"

namespace quorx::mousetest {

// What a read gives: the buttons and the position.
struct Reading {
    uint16_t buttons;
    int x, y;
    bool operator==(const Reading&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << "buttons " << r.buttons << " at " << r.x << "," << r.y;
}

template <class Mouse>
RegisterRecord call(Mouse& mouse, uint16_t ax, int cx = 0, int dx = 0) {
    const RegisterRecord in{
        .ax = ax, .cx = static_cast<uint16_t>(cx), .dx = static_cast<uint16_t>(dx)};
    RegisterRecord out;
    mouse.interrupt(in, out);
    return out;
}

template <class Mouse>
Reading read(Mouse& mouse) {
    const RegisterRecord out = call(mouse, MOUSE_FUNCTION_READ);
    return Reading{out.bx, static_cast<int16_t>(out.cx), static_cast<int16_t>(out.dx)};
}

template <class Mouse>
void setPosition(Mouse& mouse, int x, int y) {
    call(mouse, MOUSE_FUNCTION_SET_POSITION, x, y);
}

}  // namespace quorx::mousetest
