#include "platform/vga/scaling.h"

#include <algorithm>
#include <cstring>

namespace quorx::vga {
namespace {

// Rounds towards minus infinity, so that the pixels left of or above the image map below 0.
int floorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int ceilDivide(int a, int b) {
    return -floorDivide(-a, b);
}

// The largest size of the image's shape that fits (smaller than the image itself).
void reduceToFit(Viewport& v, int windowWidth, int windowHeight) {
    v.scale = 0;
    if (windowWidth * IMAGE_HEIGHT <= windowHeight * IMAGE_WIDTH) {
        v.width = windowWidth;
        v.height = windowWidth * IMAGE_HEIGHT / IMAGE_WIDTH;
    } else {
        v.height = windowHeight;
        v.width = windowHeight * IMAGE_WIDTH / IMAGE_HEIGHT;
    }
}

// A window pixel of a whole multiple is the image pixel under it: each image row is drawn
// once, and the window rows that repeat it are copies of the first.
void drawMultiple(const uint32_t* image, const Viewport& v, const PixelRect& target, uint32_t* out,
                  int outPitch) {
    const int s = v.scale;
    const auto rowBytes = static_cast<std::size_t>(target.width) * sizeof(uint32_t);
    for (int row = 0; row < target.height; ++row) {
        uint32_t* dst = out + static_cast<std::ptrdiff_t>(row) * outPitch;
        const int y = target.y + row - v.y;
        if (row > 0 && y % s != 0) {
            std::memcpy(dst, dst - outPitch, rowBytes);
            continue;
        }
        const uint32_t* src = image + static_cast<std::ptrdiff_t>(y / s) * IMAGE_WIDTH;
        const int x = target.x - v.x;
        if (s == 1) {
            std::memcpy(dst, src + x, rowBytes);
            continue;
        }
        int sx = x / s;
        int left = s - x % s;  // window pixels still to come from image pixel sx
        for (int i = 0; i < target.width; ++i) {
            dst[i] = src[sx];
            if (--left == 0) {
                ++sx;
                left = s;
            }
        }
    }
}

// Along one axis a reduced image maps `in` image pixels onto `out` window pixels. On a line of
// in * out units window pixel o covers [o * in, (o + 1) * in) and image pixel i covers
// [i * out, (i + 1) * out): how much of window pixel o image pixel i covers, in those units.
int overlap(int o, int i, int out, int in) {
    return std::min((o + 1) * in, (i + 1) * out) - std::max(o * in, i * out);
}

// A window pixel of a reduced image is the average of the image pixels it covers, each
// weighed by how much of it they cover, channel by channel.
uint32_t averageUnder(const uint32_t* image, const Viewport& v, int x, int y) {
    const int firstRow = y * IMAGE_HEIGHT / v.height;
    const int lastRow = ((y + 1) * IMAGE_HEIGHT - 1) / v.height;
    const int firstColumn = x * IMAGE_WIDTH / v.width;
    const int lastColumn = ((x + 1) * IMAGE_WIDTH - 1) / v.width;
    uint32_t sums[4] = {0, 0, 0, 0};
    for (int sy = firstRow; sy <= lastRow; ++sy) {
        const auto rowWeight = static_cast<uint32_t>(overlap(y, sy, v.height, IMAGE_HEIGHT));
        const uint32_t* src = image + static_cast<std::ptrdiff_t>(sy) * IMAGE_WIDTH;
        for (int sx = firstColumn; sx <= lastColumn; ++sx) {
            const uint32_t weight =
                rowWeight * static_cast<uint32_t>(overlap(x, sx, v.width, IMAGE_WIDTH));
            for (int c = 0; c < 4; ++c) sums[c] += (src[sx] >> (8 * c) & 0xFF) * weight;
        }
    }
    // The weights add up to the whole window pixel: IMAGE_WIDTH * IMAGE_HEIGHT units.
    constexpr uint32_t WHOLE = IMAGE_WIDTH * IMAGE_HEIGHT;
    uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) pixel |= (sums[c] + WHOLE / 2) / WHOLE << (8 * c);
    return pixel;
}

void drawReduced(const uint32_t* image, const Viewport& v, const PixelRect& target, uint32_t* out,
                 int outPitch) {
    for (int row = 0; row < target.height; ++row) {
        uint32_t* dst = out + static_cast<std::ptrdiff_t>(row) * outPitch;
        for (int i = 0; i < target.width; ++i)
            dst[i] = averageUnder(image, v, target.x + i - v.x, target.y + row - v.y);
    }
}

}  // namespace

Viewport fitViewport(int windowWidth, int windowHeight) {
    windowWidth = std::max(windowWidth, 0);
    windowHeight = std::max(windowHeight, 0);
    Viewport v;
    const int multiple = std::min(windowWidth / IMAGE_WIDTH, windowHeight / IMAGE_HEIGHT);
    if (multiple >= 1) {
        v.scale = multiple;
        v.width = IMAGE_WIDTH * multiple;
        v.height = IMAGE_HEIGHT * multiple;
    } else {
        reduceToFit(v, windowWidth, windowHeight);
    }
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

ImagePoint windowToImage(const Viewport& viewport, int windowX, int windowY) {
    if (viewport.width <= 0 || viewport.height <= 0) return ImagePoint{};
    // By the window pixel's centre: at a whole multiple the image pixel it lies in, reduced the
    // middle one of those it covers.
    const int x = floorDivide((2 * (windowX - viewport.x) + 1) * IMAGE_WIDTH, 2 * viewport.width);
    const int y = floorDivide((2 * (windowY - viewport.y) + 1) * IMAGE_HEIGHT, 2 * viewport.height);
    return ImagePoint{std::clamp(x, 0, IMAGE_WIDTH - 1), std::clamp(y, 0, IMAGE_HEIGHT - 1)};
}

bool insideImage(const Viewport& viewport, int windowX, int windowY) {
    return windowX >= viewport.x && windowX < viewport.x + viewport.width &&
           windowY >= viewport.y && windowY < viewport.y + viewport.height;
}

PixelRect windowRectOf(const Viewport& viewport, const PixelRect& imagePart) {
    if (imagePart.empty() || viewport.width <= 0 || viewport.height <= 0) return PixelRect{};
    const int left = floorDivide(imagePart.x * viewport.width, IMAGE_WIDTH);
    const int top = floorDivide(imagePart.y * viewport.height, IMAGE_HEIGHT);
    const int right = ceilDivide((imagePart.x + imagePart.width) * viewport.width, IMAGE_WIDTH);
    const int bottom = ceilDivide((imagePart.y + imagePart.height) * viewport.height, IMAGE_HEIGHT);
    return PixelRect{viewport.x + left, viewport.y + top, right - left, bottom - top};
}

void drawScaled(const uint32_t* image, const Viewport& viewport, const PixelRect& target,
                uint32_t* out, int outPitch) {
    if (target.empty()) return;
    if (viewport.scale >= 1)
        drawMultiple(image, viewport, target, out, outPitch);
    else
        drawReduced(image, viewport, target, out, outPitch);
}

}  // namespace quorx::vga
