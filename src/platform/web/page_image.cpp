/*
 * Redraws the image only when the renderer reports something new, and keeps a copy of what the
 * canvas shows to compare the next image with.
 */
#include "platform/web/page_image.h"

#include <algorithm>

#include "platform/vga/image_diff.h"

namespace quorx::web {

std::span<const vga::PixelRect> PageImage::update(const TextPage& page, int blinkPhase) {
    // The returned span views this vector, so it holds only until the next update.
    cells_.clear();
    if (!renderer_.needsRender(page, blinkPhase)) return cells_;
    const vga::PixelRect changed = renderer_.render(page, blinkPhase);
    if (changed.empty()) return cells_;
    const std::vector<uint32_t>& image = renderer_.image();
    if (shown_.empty()) {
        shown_ = image;  // the first frame: all of it
        cells_.assign(1, changed);
        return cells_;
    }
    cells_ = vga::changedCells(shown_.data(), image.data(), changed);
    // Without this copy, the same cells would differ again at the next comparison.
    for (const vga::PixelRect& r : cells_)
        for (int y = r.y; y < r.y + r.height; ++y)
            std::copy_n(image.begin() + y * vga::IMAGE_WIDTH + r.x, r.width,
                        shown_.begin() + y * vga::IMAGE_WIDTH + r.x);
    return cells_;
}

}  // namespace quorx::web
