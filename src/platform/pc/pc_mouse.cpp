#include "platform/pc/pc_mouse.h"

#include <algorithm>

#include "platform/bounded_number.h"

namespace quorx::pc {
namespace {

// Far past any screen in any host's steps: motion or a place beyond it moves no further (the
// position is held to the screen), and sums of it stay well inside an int.
constexpr int FARTHEST = 1 << 20;

}  // namespace

void PcMouse::pointerAt(int x, int y) {
    x = std::clamp(x, -FARTHEST, FARTHEST);
    y = std::clamp(y, -FARTHEST, FARTHEST);
    if (pointerKnown_) driver_.moveBy(x - pointerX_, y - pointerY_);
    pointerKnown_ = true;
    pointerX_ = x;
    pointerY_ = y;
}

void PcMouse::pointerMoved(double dx, double dy) {
    const auto x = boundedFinite(dx, -FARTHEST, FARTHEST);
    const auto y = boundedFinite(dy, -FARTHEST, FARTHEST);
    if (!x || !y) return;  // not a motion: NaN or infinite must not stop the mouse for good
    carryX_ += *x;
    carryY_ += *y;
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
