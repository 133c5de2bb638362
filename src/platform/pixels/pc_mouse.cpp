#include "platform/pixels/pc_mouse.h"

#include <algorithm>

namespace quorx::pixels {
namespace {

constexpr uint16_t BUTTON_COUNT = 2;

}  // namespace

void PcMouse::pointerAt(ImagePoint point) {
    if (pointerKnown_) moveBy(point.x - pointer_.x, point.y - pointer_.y);
    pointerKnown_ = true;
    pointer_ = point;
}

void PcMouse::pointerMoved(int dx, int dy) {
    moveBy(dx, dy);
}

void PcMouse::moveBy(int dx, int dy) {
    x_ = std::clamp(x_ + dx, 0, IMAGE_WIDTH - 1);
    y_ = std::clamp(y_ + dy, 0, IMAGE_HEIGHT - 1);
}

void PcMouse::setVirtual(int x, int y) {
    // A virtual pixel is 9/8 image pixels wide and 2 high; the driver's own range holds.
    x = std::clamp(x, 0, MAX_X);
    y = std::clamp(y, 0, MAX_Y);
    x_ = x * CELL_WIDTH / CELL;
    y_ = y * CELL_HEIGHT / CELL;
    warpPending_ = true;
}

std::optional<ImagePoint> PcMouse::takeWarp() {
    if (!warpPending_) return std::nullopt;
    warpPending_ = false;
    // The pointer stands at the exact virtual position, so that motion from there carries on
    // with nothing gained or lost.
    pointer_ = ImagePoint{x_, y_};
    pointerKnown_ = true;
    return pointer_;
}

void PcMouse::interrupt(const RegisterRecord& in, RegisterRecord& out) {
    out = in;
    switch (in.ax) {
        case MOUSE_FUNCTION_RESET:
            out.ax = MOUSE_DRIVER_PRESENT;
            out.bx = BUTTON_COUNT;
            setVirtual(MOUSE_HOME_X, MOUSE_HOME_Y);
            break;
        case MOUSE_FUNCTION_READ:
            out.bx = latch_.read();
            out.cx = static_cast<uint16_t>(x());
            out.dx = static_cast<uint16_t>(y());
            break;
        case MOUSE_FUNCTION_SET_POSITION:
            setVirtual(static_cast<int16_t>(in.cx), static_cast<int16_t>(in.dx));
            break;
        default:
            break;
    }
}

}  // namespace quorx::pixels
