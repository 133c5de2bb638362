/*
 * Turns 0xRRGGBB into an opaque pixel of a layout and back; unpacking drops the alpha that packing
 * set.
 */
#include "platform/vga/vga_palette.h"

#include <cstring>

namespace quorx::vga {
namespace {

constexpr uint32_t OPAQUE = 0xFF000000;

}  // namespace

uint32_t packPixel(uint32_t rgb, PixelLayout layout) {
    if (layout == PixelLayout::ARGB32) return OPAQUE | rgb;
    // Bytes in memory order, whatever the machine's byte order.
    const uint8_t bytes[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                              static_cast<uint8_t>(rgb), 0xFF};
    uint32_t pixel = 0;
    // Copying keeps the bytes' order in memory: 0xAA5500 becomes AA 55 00 FF, which a
    // little-endian machine reads as the word 0xFF0055AA.
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

uint32_t unpackPixel(uint32_t pixel, PixelLayout layout) {
    if (layout == PixelLayout::ARGB32) return pixel & 0xFFFFFF;
    uint8_t bytes[4];
    std::memcpy(bytes, &pixel, sizeof pixel);
    return static_cast<uint32_t>(bytes[0]) << 16 | static_cast<uint32_t>(bytes[1]) << 8 | bytes[2];
}

}  // namespace quorx::vga
