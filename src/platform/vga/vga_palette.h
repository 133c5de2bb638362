#pragma once
// The sixteen colours of the VGA's text mode, and their forms in the two pixel layouts the front
// ends draw into.
#include <array>
#include <cstdint>

namespace quorx::vga {

// 0xRRGGBB, in the PC's colour order.
constexpr std::array<uint32_t, 16> VGA_RGB = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

enum class PixelLayout {
    ARGB32,      // a 32-bit word 0xAARRGGBB (SDL's ARGB8888 and XRGB8888)
    RGBA_BYTES,  // the bytes R, G, B, A in memory (a canvas's ImageData)
};

// A colour 0xRRGGBB as one opaque pixel of the layout.
uint32_t packPixel(uint32_t rgb, PixelLayout layout);
// The red, green and blue of a pixel of the layout, as 0xRRGGBB.
uint32_t unpackPixel(uint32_t pixel, PixelLayout layout);

}  // namespace quorx::vga
