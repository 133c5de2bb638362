/*
 * Connects the PC machine to the page it runs in. Frames go out through a renderer that picks the
 * changed rectangles, and the page's queued events come in through pump(), which hands each to the
 * machine's input. The renderer remembers what it drew last, so an unchanged frame costs the page
 * nothing. runOnPage() sets up host and machine, runs the program and leaves through the page's
 * end.
 */
#include "platform/web/web_host.h"

#include <cstdlib>

#include "platform/pc/pc_machine.h"
#include "platform/pc_clock.h"

namespace quorx::web {

// Pointer motion arrives in image pixels and a cell is 9 by 16 of them, so 18 pixels to the right
// make two cells.
pc::MouseCellSteps WebHost::mouseSteps() const {
    return pc::MouseCellSteps{.across = vga::CELL_WIDTH, .down = vga::CELL_HEIGHT};
}

bool WebHost::show(const pc::Frame& frame) {
    if (!renderer_.needsRender(frame.page, frame.blinkPhase)) return true;
    const std::vector<vga::PixelRect>& changed = renderer_.render(frame.page, frame.blinkPhase);
    // A frame can need a render and still come out with the same pixels; the page then gets no
    // empty frame.
    if (changed.empty()) return true;
    page_.show(reinterpret_cast<const uint8_t*>(renderer_.image().data()), changed,
               ticksOfDay(page_.timeOfDayMicros()));
    return true;
}

// Once the deadline has passed there is no wait, but the queue is still emptied.
void WebHost::pump(uint64_t deadline, pc::PcInput& input) {
    waitUntil(page_, deadline);
    for (PageEvent event; page_.takeEvent(event);) handle(event, input);
}

void WebHost::handle(const PageEvent& event, pc::PcInput& input) {
    using Kind = PageEvent::Kind;
    const auto key = static_cast<pc::PcKey>(event.code);
    switch (event.kind) {
        case Kind::KEY_DOWN:
            // A lock key's own event may carry the lock state before or after it turned.
            if (key != pc::PC_CAPS_LOCK && key != pc::PC_NUM_LOCK)
                input.locks(event.capsLock, event.numLock);
            input.keyDown(key, event.repeat, event.character);
            break;
        case Kind::KEY_UP:
            input.keyUp(key);
            break;
        case Kind::MOTION:
            input.pointerMoved(event.dx, event.dy);
            break;
        case Kind::BUTTON_DOWN:
            input.buttonDown(static_cast<uint16_t>(event.buttons));
            break;
        case Kind::BUTTON_UP:
            input.buttonUp(static_cast<uint16_t>(event.buttons));
            break;
        case Kind::TAP:
            // Fractions are cut off, so a tap at 179.5 counts as pixel 179.
            input.tap(static_cast<int>(event.dx), static_cast<int>(event.dy));
            break;
        case Kind::RELEASE_ALL:
            input.focusLost();
            break;
        case Kind::PAD_DIRECTION:
            input.padDirection(event.code, static_cast<int>(event.dx), static_cast<int>(event.dy));
            break;
        case Kind::PAD_BUTTON_DOWN:
        case Kind::PAD_BUTTON_UP:
            // Button 1 is A and every other number is taken as B.
            input.padButton(event.code, event.buttons == 1 ? PadButton::A : PadButton::B,
                            event.kind == Kind::PAD_BUTTON_DOWN);
            break;
        case Kind::NONE:
            break;
    }
}

void WebHost::end(int status, const TextPage&) {
    page_.end(status);
    std::abort();  // a page's end never returns
}

void runOnPage(PageSide& page, const std::function<void(Machine&)>& program) {
    WebHost host(page);
    pc::PcMachine machine(host);
    pc::runToEnd(machine, program);
    std::abort();  // the page's end never returns
}

}  // namespace quorx::web
