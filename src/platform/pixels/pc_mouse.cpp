#include "platform/pixels/pc_mouse.h"

#include <algorithm>

#include "platform/pixels/vga_renderer.h"

namespace quorx::pixels {
namespace {

constexpr uint16_t FUNCTION_RESET = 0;
constexpr uint16_t FUNCTION_READ = 3;
constexpr uint16_t FUNCTION_SET_POSITION = 4;
constexpr uint16_t DRIVER_PRESENT = 0xFFFF;
constexpr uint16_t BUTTON_COUNT = 2;
constexpr int HOME_X = 320;
constexpr int HOME_Y = 96;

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
    x_ = x * CELL_PIXELS_X / CELL;
    y_ = y * CELL_PIXELS_Y / CELL;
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
        case FUNCTION_RESET:
            out.ax = DRIVER_PRESENT;
            out.bx = BUTTON_COUNT;
            setVirtual(HOME_X, HOME_Y);
            break;
        case FUNCTION_READ:
            out.bx = latch_.read();
            out.cx = static_cast<uint16_t>(x());
            out.dx = static_cast<uint16_t>(y());
            break;
        case FUNCTION_SET_POSITION:
            setVirtual(static_cast<int16_t>(in.cx), static_cast<int16_t>(in.dx));
            break;
        default:
            break;
    }
}

}  // namespace quorx::pixels
