#pragma once
// The page side in a browser: the canvas, the DOM's events and the waits, through the page's
// JavaScript library (quorx_library.js). Built only for the browser.
#include "platform/web/page_side.h"

namespace quorx::web {

class DomPage : public PageSide {
  public:
    // Wires the page's events and sizes its canvas.
    DomPage();
    bool takeEvent(PageEvent& event) override;
    void show(const uint8_t* rgba, std::span<const vga::PixelRect> changed, uint32_t tick) override;
    uint64_t timeOfDayMicros() override;
    uint64_t steadyMicros() override;
    void wait(int64_t timeoutMicros) override;
    // Frees the pointer, offers to play again and leaves the runtime with the status.
    [[noreturn]] void end(int status) override;
};

}  // namespace quorx::web
