#pragma once
// A PNG writer small enough to need no library: 8-bit RGBA, the image data deflated by our own
// compressor (icon/deflate.h).
#include <cstdint>
#include <span>
#include <vector>

namespace quorx::icon {

// The checksums PNG and zlib use.
uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t adler32(std::span<const uint8_t> bytes);

// A width x height image of 0xRRGGBBAA pixels, row after row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The PNG file of an image.
std::vector<uint8_t> encodePng(const RgbaImage& image);

}  // namespace quorx::icon
