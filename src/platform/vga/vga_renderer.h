#pragma once
// The text page as a VGA shows it in text mode 3: 720 x 400 pixels, 80 x 25 cells of 9 x 16.
// The renderer keeps the image and the page it last drew, so that it redraws only the cells
// that changed (or blink, when the blink phase turned) and can tell a front end cheaply whether
// there is anything new to show.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_page.h"
#include "platform/vga/vga_font.h"
#include "platform/vga/vga_palette.h"

namespace quorx::vga {

constexpr int CELL_WIDTH = 9;
constexpr int CELL_HEIGHT = 16;
constexpr int IMAGE_WIDTH = SCREEN_COLUMNS * CELL_WIDTH;  // 720
constexpr int IMAGE_HEIGHT = SCREEN_ROWS * CELL_HEIGHT;   // 400

// A rectangle of image pixels; empty when width or height is 0.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The ninth pixel column of a cell repeats the eighth for the line-drawing codes, so that
// horizontal lines and blocks join up; for every other code it is background.
constexpr bool repeatsEighthColumn(uint8_t code) {
    return code >= 0xC0 && code <= 0xDF;
}

class VgaRenderer {
  public:
    explicit VgaRenderer(PixelLayout layout = PixelLayout::ARGB32, const Font& font = vgaFont());

    // Whether render() would change the image: the page changed since the last image, or the
    // blink phase turned while a cell blinks. Costs a comparison, not a look at the page.
    bool needsRender(const TextPage& page, int blinkPhase) const;
    // Redraws every cell that changed since the last image; the first call draws them all.
    // Returns the pixels that changed (empty when none did).
    PixelRect render(const TextPage& page, int blinkPhase);

    // The image: IMAGE_WIDTH x IMAGE_HEIGHT pixels, row by row, IMAGE_WIDTH to a row.
    const std::vector<uint32_t>& image() const { return image_; }
    uint32_t pixel(int x, int y) const { return image_[y * IMAGE_WIDTH + x]; }
    PixelLayout layout() const { return layout_; }

    // Whether any cell of the last image blinks, and so the image changes with the phase.
    bool anyBlinks() const { return blinkingCells_ > 0; }
    // Microseconds until the image next needs drawing by itself (the next blink turn), or
    // nothing when nothing blinks: a front end then waits for input alone.
    std::optional<uint64_t> microsUntilBlinkRedraw(uint64_t nowMicros) const;

  private:
    void drawCell(int row, int column, uint8_t code, uint8_t attribute, int blinkPhase);

    PixelLayout layout_;
    const Font& font_;
    std::vector<uint32_t> image_;
    uint32_t palette_[16];
    TextPage drawn_;  // the cells as last drawn
    bool drawnOnce_ = false;
    uint64_t drawnVersion_ = 0;
    int drawnPhase_ = 0;
    int blinkingCells_ = 0;
};

}  // namespace quorx::vga
