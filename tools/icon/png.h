#pragma once
// A PNG writer for the icons: the image data deflated by zlib at its best compression, with a
// palette where the image has at most 256 colours (an icon has a handful), else 8-bit RGBA.
#include <cstdint>
#include <vector>

namespace quorx::icon {

// A width x height image of 0xRRGGBBAA pixels, row after row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The PNG file of an image.
std::vector<uint8_t> encodePng(const RgbaImage& image);

}  // namespace quorx::icon
