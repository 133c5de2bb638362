#include "platform/pc/pc_mouse.h"

namespace quorx::pc {

void PcMouse::pointerAt(int x, int y) {
    if (pointerKnown_) driver_.moveBy(x - pointerX_, y - pointerY_);
    pointerKnown_ = true;
    pointerX_ = x;
    pointerY_ = y;
}

void PcMouse::pointerMoved(double dx, double dy) {
    carryX_ += dx;
    carryY_ += dy;
    const auto wholeX = static_cast<int>(carryX_);
    const auto wholeY = static_cast<int>(carryY_);
    carryX_ -= wholeX;
    carryY_ -= wholeY;
    if (wholeX != 0 || wholeY != 0) driver_.moveBy(wholeX, wholeY);
}

void PcMouse::press(uint16_t buttons) {
    if (buttons & MOUSE_BUTTON_LEFT) {
        tapPress_ = tapNext_;  // none for a mouse's button
        tapNext_.reset();
    }
    driver_.press(buttons);
}

void PcMouse::interrupt(const RegisterRecord& in, RegisterRecord& out) {
    driver_.interrupt(in, out);
    if (in.ax != MOUSE_FUNCTION_READ) return;
    tapRead_ = (out.bx & MOUSE_BUTTON_LEFT) ? tapPress_ : std::nullopt;
    if (!(driver_.held() & MOUSE_BUTTON_LEFT)) tapPress_.reset();  // reported, and over
}

}  // namespace quorx::pc
