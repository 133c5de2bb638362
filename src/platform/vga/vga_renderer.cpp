#include "platform/vga/vga_renderer.h"

#include <algorithm>
#include <cstring>

namespace quorx::vga {
namespace {

constexpr uint8_t BLINK_BIT = 0x80;

constexpr bool blinks(uint8_t attribute) {
    return (attribute & BLINK_BIT) != 0;
}

// Whether the blink phase changes how a cell looks: it blinks, and its glyph (`inked`: has a
// pixel set) shows in a colour other than its background (a blinking blank looks the same in
// both phases).
bool blinkShows(bool inked, uint8_t attribute) {
    return inked && blinks(attribute) && (attribute & 0x0F) != ((attribute >> 4) & 0x07);
}

bool sameRow(const TextPage& a, const TextPage& b, int row) {
    const std::size_t at = TextPage::offsetOf(row, 1);
    return std::memcmp(a.bytes().data() + at, b.bytes().data() + at, ROW_BYTES) == 0;
}

}  // namespace

PixelRect enclosing(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return PixelRect{left, top, right - left, bottom - top};
}

VgaRenderer::VgaRenderer(PixelLayout layout, const Font& font)
    : layout_(layout), font_(font), image_(IMAGE_WIDTH * IMAGE_HEIGHT) {
    for (int i = 0; i < 16; ++i) palette_[i] = packPixel(VGA_RGB[i], layout);
    for (int code = 0; code < 256; ++code)
        inked_[code] = std::any_of(font_[code].begin(), font_[code].end(),
                                   [](uint8_t bits) { return bits != 0; });
}

bool VgaRenderer::needsRender(const TextPage& page, int blinkPhase) const {
    if (!drawnOnce_ || page.version() != drawnVersion_) return true;
    return blinkPhase != drawnPhase_ && blinkingCells_ > 0;
}

const std::vector<PixelRect>& VgaRenderer::render(const TextPage& page, int blinkPhase) {
    const bool phaseTurned = blinkPhase != drawnPhase_;
    changed_.clear();
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        // A row whose cells are as drawn, and that shows nothing different in this phase, is
        // left at one comparison: most rows of most frames.
        const bool phased = phaseTurned && blinkingInRow_[row - 1] > 0;
        if (drawnOnce_ && !phased && sameRow(page, drawn_, row)) continue;
        renderRow(page, row, blinkPhase, phaseTurned);
    }
    drawnOnce_ = true;
    drawnVersion_ = page.version();
    drawnPhase_ = blinkPhase;
    blinkingCells_ = 0;
    for (const int n : blinkingInRow_) blinkingCells_ += n;
    return changed_;
}

void VgaRenderer::renderRow(const TextPage& page, int row, int blinkPhase, bool phaseTurned) {
    int runFrom = 0;  // the first column of the run of changed cells being gathered, or 0
    int blinking = 0;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const uint8_t code = page.character(row, column);
        const uint8_t attribute = page.attribute(row, column);
        const bool phased = blinkShows(inked_[code], attribute);
        if (phased) ++blinking;
        const bool same = drawnOnce_ && code == drawn_.character(row, column) &&
                          attribute == drawn_.attribute(row, column);
        if (same && !(phaseTurned && phased)) {
            if (runFrom != 0) addRun(row, runFrom, column);
            runFrom = 0;
            continue;
        }
        drawCell(row, column, code, attribute, blinkPhase);
        drawn_.setCell(row, column, code, attribute);
        if (runFrom == 0) runFrom = column;
    }
    if (runFrom != 0) addRun(row, runFrom, SCREEN_COLUMNS + 1);
    blinkingInRow_[row - 1] = blinking;
}

// Adds the changed cells [from, to) of a row, as a rectangle of their own or as the bottom of
// one that ends on the row above with the same columns.
void VgaRenderer::addRun(int row, int from, int to) {
    const PixelRect run{(from - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT, (to - from) * CELL_WIDTH,
                        CELL_HEIGHT};
    for (PixelRect& r : changed_) {
        if (r.x == run.x && r.width == run.width && r.y + r.height == run.y) {
            r.height += CELL_HEIGHT;
            return;
        }
    }
    changed_.push_back(run);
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

}  // namespace quorx::vga
