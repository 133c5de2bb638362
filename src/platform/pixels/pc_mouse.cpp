#include "platform/pixels/pc_mouse.h"

namespace quorx::pixels {

void PcMouse::pointerAt(ImagePoint point) {
    if (pointerKnown_) driver_.moveBy(point.x - pointer_.x, point.y - pointer_.y);
    pointerKnown_ = true;
    pointer_ = point;
}

void PcMouse::pointerMoved(int dx, int dy) {
    driver_.moveBy(dx, dy);
}

std::optional<ImagePoint> PcMouse::takeWarp() {
    if (!driver_.takePositionSet()) return std::nullopt;
    // The pointer stands at the exact virtual position, so that motion from there carries on
    // with nothing gained or lost.
    pointer_ = ImagePoint{driver_.stepX(), driver_.stepY()};
    pointerKnown_ = true;
    return pointer_;
}

}  // namespace quorx::pixels
