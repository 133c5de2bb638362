#pragma once
// The browser machine: the VGA page drawn into the page's canvas, the keyboard and the mouse from
// the page's DOM events, the PC clock from the time of day. The program's own polling loops run
// unchanged: once the program has polled a while without finding anything new, a read gives the
// browser the time until the next event, the next clock tick or the next blink phase, so that
// the page neither freezes nor spins.
#include <cstdint>
#include <functional>

#include "platform/machine.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_mouse.h"
#include "platform/vga/vga_renderer.h"
#include "platform/pc/random.h"
#include "platform/web/page_side.h"

namespace quorx::web {

class WebMachine : public Machine {
  public:
    // Reads in a row that find nothing new before the machine waits.
    static constexpr int IDLE_READS = 8;

    explicit WebMachine(PageSide& page);

    TextPage& colorMemory() override { return color_; }
    TextPage& monochromeMemory() override { return mono_; }
    int videoMode() override { return 3; }
    uint8_t readCrtStatus() override { return 0; }  // never busy
    KeyCode takeKey() override;
    uint8_t shiftState() override;
    uint32_t clockTicks() override;
    void seedRandom(float seed) override;
    float randomUnit() override { return random_.unit(); }
    void mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) override;
    // Shows the last page and ends through the page.
    [[noreturn]] void endProgram(int status) override;

  private:
    // Shows the page if it changed, or a blink phase turned, since it was last shown; true if
    // it did.
    bool present();
    // Takes every event the page has queued; true if there was any.
    bool pump();
    void handle(const PageEvent& event);
    void handleMotion(double dx, double dy);
    // Shows the page and takes the events; true if either did anything.
    bool refresh();
    uint32_t currentTicks();
    // A read that found something new starts the count of empty reads again.
    void somethingNew();
    // A read that found nothing new: after IDLE_READS of them in a row the machine waits and
    // takes the events that came; true if it waited.
    bool nothingNew();
    void idleWait();

    PageSide& page_;
    TextPage color_;
    TextPage mono_;
    Pcg32 random_;
    vga::VgaRenderer renderer_{vga::PixelLayout::RGBA_BYTES};
    pc::PcKeyboard keyboard_;
    pc::PcMouse mouse_;
    // Motion of less than an image pixel, kept for the next event.
    double motionX_ = 0;
    double motionY_ = 0;
    uint32_t lastTicks_ = TICKS_PER_DAY;
    uint8_t lastShift_ = 0;
    uint64_t mouseEvents_ = 0;
    uint64_t mouseEventsRead_ = 0;
    int emptyReads_ = 0;
    bool clockReadWhileIdle_ = false;
};

// Runs the program on the page, then ends through it.
[[noreturn]] void runOnPage(PageSide& page, const std::function<void(Machine&)>& program);

}  // namespace quorx::web
