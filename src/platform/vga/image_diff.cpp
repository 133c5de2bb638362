#include "platform/vga/image_diff.h"

#include <algorithm>
#include <cstring>

namespace quorx::vga {
namespace {

// Whether any pixel of a row of cells differs between columns [from, to): one comparison a
// pixel row, which for the rows of cells that did not change (most of them) is all there is.
bool rowDiffers(const uint32_t* shown, const uint32_t* image, int row, int from, int to) {
    const std::ptrdiff_t first =
        static_cast<std::ptrdiff_t>(row) * CELL_HEIGHT * IMAGE_WIDTH + from * CELL_WIDTH;
    const auto bytes = static_cast<std::size_t>(to - from) * CELL_WIDTH * sizeof(uint32_t);
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        const std::ptrdiff_t at = first + static_cast<std::ptrdiff_t>(y) * IMAGE_WIDTH;
        if (std::memcmp(shown + at, image + at, bytes) != 0) return true;
    }
    return false;
}

bool cellDiffers(const uint32_t* shown, const uint32_t* image, int row, int column) {
    const std::ptrdiff_t first =
        static_cast<std::ptrdiff_t>(row) * CELL_HEIGHT * IMAGE_WIDTH + column * CELL_WIDTH;
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        const std::ptrdiff_t at = first + static_cast<std::ptrdiff_t>(y) * IMAGE_WIDTH;
        if (std::memcmp(shown + at, image + at, CELL_WIDTH * sizeof(uint32_t)) != 0) return true;
    }
    return false;
}

// Adds the run of cells [from, to) of a row of cells, as a rectangle of its own or as the
// bottom of one that ends just above it with the same columns.
void addRun(std::vector<PixelRect>& rects, int row, int from, int to) {
    const PixelRect run{from * CELL_WIDTH, row * CELL_HEIGHT, (to - from) * CELL_WIDTH,
                        CELL_HEIGHT};
    for (PixelRect& r : rects) {
        if (r.x == run.x && r.width == run.width && r.y + r.height == run.y) {
            r.height += CELL_HEIGHT;
            return;
        }
    }
    rects.push_back(run);
}

}  // namespace

std::vector<PixelRect> changedCells(const uint32_t* shown, const uint32_t* image,
                                    const PixelRect& part) {
    std::vector<PixelRect> rects;
    if (part.empty()) return rects;
    const int firstColumn = std::max(part.x, 0) / CELL_WIDTH;
    const int endColumn =
        std::min((part.x + part.width + CELL_WIDTH - 1) / CELL_WIDTH, IMAGE_WIDTH / CELL_WIDTH);
    const int firstRow = std::max(part.y, 0) / CELL_HEIGHT;
    const int endRow = std::min((part.y + part.height + CELL_HEIGHT - 1) / CELL_HEIGHT,
                                IMAGE_HEIGHT / CELL_HEIGHT);
    for (int row = firstRow; row < endRow; ++row) {
        if (!rowDiffers(shown, image, row, firstColumn, endColumn)) continue;
        int runFrom = -1;
        for (int column = firstColumn; column <= endColumn; ++column) {
            const bool differs = column < endColumn && cellDiffers(shown, image, row, column);
            if (differs && runFrom < 0) runFrom = column;
            if (!differs && runFrom >= 0) {
                addRun(rects, row, runFrom, column);
                runFrom = -1;
            }
        }
    }
    return rects;
}

PixelRect enclosing(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace quorx::vga
