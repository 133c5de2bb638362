#pragma once
// The browser host: the VGA page drawn into the page's canvas, the keyboard and the mouse from
// the page's DOM events, the clocks of the browser, under the PC machine. Its waits give the
// browser the time until the machine's deadline (Asyncify), so that the page neither freezes
// nor spins.
#include <cstdint>
#include <functional>

#include "platform/machine.h"
#include "platform/pc/host.h"
#include "platform/vga/vga_renderer.h"
#include "platform/web/page_side.h"

namespace quorx::web {

class WebHost : public pc::Host {
  public:
    explicit WebHost(PageSide& page) : page_(page) {}

    pc::MouseCellSteps mouseSteps() const override;
    uint64_t timeOfDayMicros() override { return page_.timeOfDayMicros(); }
    uint64_t steadyMicros() override { return page_.steadyMicros(); }
    void pump(uint64_t deadline, pc::PcInput& input) override;
    bool show(const pc::Frame& frame) override;
    // Leaves the last image on the page and ends through the page.
    [[noreturn]] void end(int status, const TextPage& page) override;

  private:
    void handle(const PageEvent& event, pc::PcInput& input);

    PageSide& page_;
    vga::VgaRenderer renderer_{vga::PixelLayout::RGBA_BYTES};
};

// Runs the program on the page, then ends through it.
[[noreturn]] void runOnPage(PageSide& page, const std::function<void(Machine&)>& program);

}  // namespace quorx::web
