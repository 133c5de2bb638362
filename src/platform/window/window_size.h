#pragma once
// The size a new window opens at: the largest whole multiple of the VGA image that leaves some
// room on the desktop (title bars, panels), at least 1; and the least it may be made, half the
// image each way (smaller than the image, the image is reduced to fit).
#include "platform/vga/vga_renderer.h"

namespace quorx::window {

constexpr int MINIMUM_WIDTH = vga::IMAGE_WIDTH / 2;
constexpr int MINIMUM_HEIGHT = vga::IMAGE_HEIGHT / 2;

int initialScale(int usableWidth, int usableHeight);

}  // namespace quorx::window
