/*
 * Draws a text page into an image of pixels, cell by cell. render() compares each cell with its
 * copy of the last page drawn, redraws those that differ or must change with the blink phase, and
 * returns the box round them. The version, phase and blink count it stores at the end are what
 * needsRender() and microsUntilBlinkRedraw() answer from, so these two speak of the last image
 * drawn.
 */
#include "platform/vga/vga_renderer.h"

#include <algorithm>

#include "platform/pc/blink.h"

namespace quorx::vga {
namespace {

constexpr uint8_t BLINK_BIT = 0x80;

constexpr bool blinks(uint8_t attribute) {
    return (attribute & BLINK_BIT) != 0;
}

// Grows a rectangle of whole cells to take in one more cell.
void addCell(int row, int column, int& top, int& left, int& bottom, int& right) {
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    left = std::min(left, column);
    right = std::max(right, column);
}

}  // namespace

VgaRenderer::VgaRenderer(PixelLayout layout, const Font& font)
    : layout_(layout), font_(font), image_(IMAGE_WIDTH * IMAGE_HEIGHT) {
    for (int i = 0; i < 16; ++i) palette_[i] = packPixel(VGA_RGB[i], layout);
}

bool VgaRenderer::needsRender(const TextPage& page, int blinkPhase) const {
    if (!drawnOnce_ || page.version() != drawnVersion_) return true;
    return blinkPhase != drawnPhase_ && anyBlinks();
}

PixelRect VgaRenderer::render(const TextPage& page, int blinkPhase) {
    const bool phaseTurned = blinkPhase != drawnPhase_;
    // The box starts inside out, so the first addCell() sets all four sides; cells count from 1,
    // so a bottom still 0 means nothing was drawn.
    int top = SCREEN_ROWS + 1, left = SCREEN_COLUMNS + 1, bottom = 0, right = 0;
    int blinking = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const uint8_t code = page.character(row, column);
            const uint8_t attribute = page.attribute(row, column);
            // Counted before the skip below, as unchanged blinking cells count too.
            if (blinks(attribute)) ++blinking;
            const bool same = drawnOnce_ && code == drawn_.character(row, column) &&
                              attribute == drawn_.attribute(row, column);
            if (same && !(phaseTurned && blinks(attribute))) continue;
            drawCell(row, column, code, attribute, blinkPhase);
            drawn_.setCell(row, column, code, attribute);
            addCell(row, column, top, left, bottom, right);
        }
    }
    drawnOnce_ = true;
    // Stored even when no cell differed, or needsRender() would go on saying yes to the same
    // version.
    drawnVersion_ = page.version();
    drawnPhase_ = blinkPhase;
    blinkingCells_ = blinking;
    if (bottom == 0) return {};
    // Cells (2,3) and (4,10) give x 18, y 16, width 8 * 9 = 72 and height 3 * 16 = 48.
    return PixelRect{(left - 1) * CELL_WIDTH, (top - 1) * CELL_HEIGHT,
                     (right - left + 1) * CELL_WIDTH, (bottom - top + 1) * CELL_HEIGHT};
}

void VgaRenderer::drawCell(int row, int column, uint8_t code, uint8_t attribute, int blinkPhase) {
    // Bit 7 is blink, so a background shows only its low three bits.
    const uint32_t background = palette_[(attribute >> 4) & 0x07];
    const bool hidden = blinks(attribute) && blinkPhase == 1;
    const uint32_t foreground = hidden ? background : palette_[attribute & 0x0F];
    const Glyph& glyph = font_[code];
    const bool ninthRepeats = repeatsEighthColumn(code);
    // Cell (2,3) starts at 1 * 16 * 720 + 2 * 9 = 11538.
    uint32_t* line = &image_[(row - 1) * CELL_HEIGHT * IMAGE_WIDTH + (column - 1) * CELL_WIDTH];
    for (int y = 0; y < CELL_HEIGHT; ++y, line += IMAGE_WIDTH) {
        const uint8_t bits = glyph[y];
        for (int x = 0; x < GLYPH_WIDTH; ++x)
            line[x] = (bits & (0x80 >> x)) ? foreground : background;
        // Bit 0x01 is the eighth column.
        line[GLYPH_WIDTH] = ninthRepeats && (bits & 0x01) ? foreground : background;
    }
}

std::optional<uint64_t> VgaRenderer::microsUntilBlinkRedraw(uint64_t nowMicros) const {
    if (!anyBlinks()) return std::nullopt;
    return microsUntilBlinkTurns(nowMicros);
}

}  // namespace quorx::vga
