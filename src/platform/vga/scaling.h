#pragma once
// The VGA image in a window of any size: the largest whole multiple that fits, centred, with
// black bars (letterbox) round it, or, in a window smaller than the image, the image reduced to
// the largest size of its shape that fits, so that all of it is always in sight; the way back
// from a window pixel to an image pixel; and the drawing of a changed part of the image into
// the window's pixels, so that a frame costs what changed, whatever the window's size.
#include <cstdint>

#include "platform/vga/vga_renderer.h"

namespace quorx::vga {

struct Viewport {
    // Image pixels are scale x scale window pixels; 0 when the image is reduced (each window
    // pixel then shows the average of the image pixels it covers).
    int scale = 1;
    int x = 0;  // where the image's top left lands in the window
    int y = 0;
    int width = 0;  // the image's size in the window
    int height = 0;
};

Viewport fitViewport(int windowWidth, int windowHeight);

struct ImagePoint {
    int x = 0, y = 0;
    bool operator==(const ImagePoint&) const = default;
};

// The image pixel under a window pixel, held to the image's edges when the window pixel is on
// a bar; `inside` tells whether it is on the image itself.
ImagePoint windowToImage(const Viewport& viewport, int windowX, int windowY);
bool insideImage(const Viewport& viewport, int windowX, int windowY);

// The window pixels that show any of a part of the image.
PixelRect windowRectOf(const Viewport& viewport, const PixelRect& imagePart);

// Draws the window pixels `target` (inside the viewport) from the image (IMAGE_WIDTH x
// IMAGE_HEIGHT pixels of four 8-bit channels) into `out`, which points at target's top left
// pixel, `outPitch` pixels to a row.
void drawScaled(const uint32_t* image, const Viewport& viewport, const PixelRect& target,
                uint32_t* out, int outPitch);

}  // namespace quorx::vga
