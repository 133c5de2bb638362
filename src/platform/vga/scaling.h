#pragma once
// The VGA image in a window of any size: the largest whole multiple that fits, centred, with
// black bars (letterbox) round it; and the way back from a window pixel to an image pixel.
namespace quorx::vga {

struct Viewport {
    int scale = 1;  // image pixels are scale x scale window pixels
    int x = 0;      // where the image's top left lands in the window
    int y = 0;
    int width = 0;  // the image's size in the window
    int height = 0;
};

// At least 1: a window smaller than the image shows its middle part.
Viewport fitViewport(int windowWidth, int windowHeight);

struct ImagePoint {
    int x = 0, y = 0;
    bool operator==(const ImagePoint&) const = default;
};

// The image pixel under a window pixel, held to the image's edges when the window pixel is on
// a bar; `inside` tells whether it is on the image itself.
ImagePoint windowToImage(const Viewport& viewport, int windowX, int windowY);
bool insideImage(const Viewport& viewport, int windowX, int windowY);
// The window pixel at the centre of an image pixel (to put the system pointer there).
ImagePoint imageToWindow(const Viewport& viewport, ImagePoint point);

}  // namespace quorx::vga
