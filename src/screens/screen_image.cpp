#include "screens/screen_image.h"

namespace quorx {

static uint16_t wordAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint16_t imageWidth(ScreenImage image) { return wordAt(image - 6); }
uint16_t imageHeight(ScreenImage image) { return wordAt(image - 4); }
uint16_t imageLength(ScreenImage image) { return wordAt(image - 2); }

// Placeholder until the decoder lands.
void drawScreenImage(TextConsole&, ScreenImage, uint16_t) {}

}  // namespace quorx
