#pragma once
// The VGA image as the page's canvas shows it: drawn from the text page, and the cells that
// changed since the canvas last took it, so that only they are put on the canvas (four snakes'
// heads are four cells, not the box round them). The game's page and a seat's page share it.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/text_page.h"
#include "platform/vga/vga_renderer.h"

namespace quorx::web {

class PageImage {
  public:
    // Draws the page at the blink phase and gives the cells of the image that the canvas does
    // not show yet (all of it the first time; none when nothing changed). The canvas is taken
    // to show them from then on.
    std::span<const vga::PixelRect> update(const TextPage& page, int blinkPhase);
    // The image, RGBA bytes, 720 x 400.
    const uint8_t* rgba() const {
        return reinterpret_cast<const uint8_t*>(renderer_.image().data());
    }

  private:
    vga::VgaRenderer renderer_{vga::PixelLayout::RGBA_BYTES};
    std::vector<uint32_t> shown_;  // the image as the canvas shows it
    std::vector<vga::PixelRect> cells_;
};

}  // namespace quorx::web
