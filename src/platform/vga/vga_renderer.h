#pragma once
// The text page as a VGA shows it in text mode 3: 720 x 400 pixels, 80 x 25 cells of 9 x 16.
// The renderer keeps the image and the page it last drew, so that it redraws only the cells
// that changed (or blink, when the blink phase turned), can tell a front end cheaply whether
// there is anything new to show, and hands it those cells: the one list of what changed, which
// a front end draws as it stands.
#include <array>
#include <cstdint>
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

// The smallest rectangle round both (an empty one adds nothing).
PixelRect enclosing(const PixelRect& a, const PixelRect& b);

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
    // Returns the cells drawn, in image pixels, as few rectangles: each run of changed cells
    // along a row of cells, joined to the run above it where that spans the same columns (four
    // snakes' heads are four cells, not the box round them; the whole page is one rectangle).
    // Empty when nothing changed; valid until the next call.
    const std::vector<PixelRect>& render(const TextPage& page, int blinkPhase);

    // The image: IMAGE_WIDTH x IMAGE_HEIGHT pixels, row by row, IMAGE_WIDTH to a row.
    const std::vector<uint32_t>& image() const { return image_; }
    uint32_t pixel(int x, int y) const { return image_[y * IMAGE_WIDTH + x]; }
    PixelLayout layout() const { return layout_; }

  private:
    void renderRow(const TextPage& page, int row, int blinkPhase, bool phaseTurned);
    void drawCell(int row, int column, uint8_t code, uint8_t attribute, int blinkPhase);
    void addRun(int row, int from, int to);

    PixelLayout layout_;
    const Font& font_;
    std::vector<uint32_t> image_;
    uint32_t palette_[16];
    std::array<bool, 256> inked_{};  // the glyph of each code has a pixel set
    TextPage drawn_;                 // the cells as last drawn
    bool drawnOnce_ = false;
    uint64_t drawnVersion_ = 0;
    int drawnPhase_ = 0;
    int blinkingCells_ = 0;  // cells of the last image that the blink phase changes
    std::array<int, SCREEN_ROWS> blinkingInRow_{};  // those cells, row by row
    std::vector<PixelRect> changed_;
};

}  // namespace quorx::vga
