#include "platform/window/window_size.h"

#include <algorithm>

#include "platform/vga/vga_renderer.h"

namespace quorx::window {

namespace {
// A new window takes at most this part of the desktop.
constexpr int ROOM_PERCENT = 90;
}  // namespace

int initialScale(int usableWidth, int usableHeight) {
    const int multiple = std::min(usableWidth * ROOM_PERCENT / 100 / vga::IMAGE_WIDTH,
                                  usableHeight * ROOM_PERCENT / 100 / vga::IMAGE_HEIGHT);
    return std::max(1, multiple);
}

}  // namespace quorx::window
