#pragma once
// Stored full-screen pictures. A ScreenImage record is three little-endian 16-bit words (width,
// height, length) followed by `length` bytes of run-length coded cells. A reference to an image
// is the address of its first stream byte; the length word stands just in front of it.
#include <cstdint>

#include "services/text_console.h"

namespace quorx {

using ScreenImage = const uint8_t*;

uint16_t imageWidth(ScreenImage image);
uint16_t imageHeight(ScreenImage image);
uint16_t imageLength(ScreenImage image);

// Decodes the picture straight into the text video memory of the current video mode, its first
// cell at byte offset `destination`. Modes other than 2, 3 and 7 get "Unsupported Video Mode"
// through the DOS string output instead. The console's cursor and colours stay as they were.
void drawScreenImage(TextConsole& console, ScreenImage image, uint16_t destination);

}  // namespace quorx
