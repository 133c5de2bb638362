#pragma once
// Which cells of the VGA image differ from what a front end shows: a frame then redraws those
// cells alone, not the box round everything that changed (four snakes' heads in the corners of
// the field are four cells, not the whole field).
#include <cstdint>
#include <vector>

#include "platform/vga/vga_renderer.h"

namespace quorx::vga {

// The cells within `part` (widened to whole cells) where `image` differs from `shown`, both
// IMAGE_WIDTH x IMAGE_HEIGHT pixels, as few rectangles: each run of changed cells along a row of
// cells, joined to the run above it where that spans the same columns.
std::vector<PixelRect> changedCells(const uint32_t* shown, const uint32_t* image,
                                    const PixelRect& part);

// The smallest rectangle round both (an empty one adds nothing).
PixelRect enclosing(const PixelRect& a, const PixelRect& b);

}  // namespace quorx::vga
