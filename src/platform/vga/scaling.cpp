#include "platform/vga/scaling.h"

#include <algorithm>

#include "platform/vga/vga_renderer.h"

namespace quorx::vga {
namespace {

// Rounds towards minus infinity, so that the pixels left of or above the image map below 0.
int floorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

Viewport fitViewport(int windowWidth, int windowHeight) {
    const int scale = std::max(1, std::min(windowWidth / IMAGE_WIDTH, windowHeight / IMAGE_HEIGHT));
    Viewport v;
    v.scale = scale;
    v.width = IMAGE_WIDTH * scale;
    v.height = IMAGE_HEIGHT * scale;
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

ImagePoint windowToImage(const Viewport& viewport, int windowX, int windowY) {
    const int x = floorDivide(windowX - viewport.x, viewport.scale);
    const int y = floorDivide(windowY - viewport.y, viewport.scale);
    return ImagePoint{std::clamp(x, 0, IMAGE_WIDTH - 1), std::clamp(y, 0, IMAGE_HEIGHT - 1)};
}

bool insideImage(const Viewport& viewport, int windowX, int windowY) {
    return windowX >= viewport.x && windowX < viewport.x + viewport.width &&
           windowY >= viewport.y && windowY < viewport.y + viewport.height;
}

ImagePoint imageToWindow(const Viewport& viewport, ImagePoint point) {
    return ImagePoint{viewport.x + point.x * viewport.scale + viewport.scale / 2,
                      viewport.y + point.y * viewport.scale + viewport.scale / 2};
}

}  // namespace quorx::vga
