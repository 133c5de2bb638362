#pragma once
// What the browser machine takes from the page it runs in: the page's input events in order, a
// place to show the VGA image, the clocks, a wait that yields to the browser, and the end. The
// page's JavaScript provides it in the browser; the tests provide a scripted one.
#include <cstdint>
#include <span>

#include "platform/vga/vga_renderer.h"

namespace quorx::web {

// One input event of the page, as its JavaScript queued it.
struct PageEvent {
    enum class Kind : int {
        NONE = 0,
        KEY_DOWN = 1,         // code, character, repeat, locks
        KEY_UP = 2,           // code
        MOTION = 3,           // dx, dy: the pointer's motion in pixels of the VGA image
        BUTTON_DOWN = 4,      // buttons: bit 0 left, bit 1 right
        BUTTON_UP = 5,        // buttons
        RELEASE_ALL = 6,      // the page lost the focus: every held key and button is up
        PAD_DIRECTION = 7,    // code: the pad (1, 2); dx, dy: its direction, each -1, 0 or 1
        PAD_BUTTON_DOWN = 8,  // code: the pad; buttons: 1 A, 2 B
        TAP = 9,              // dx, dy: where a finger tapped, in pixels of the VGA image; the
                              // left press and release of the tap follow
        PAD_BUTTON_UP = 10,   // code, buttons
    };
    Kind kind = Kind::NONE;
    int code = 0;            // a PcKey: the set-1 make code, PC_EXTENDED for the E0 keys
    uint32_t character = 0;  // Unicode code point typed by a key press, 0 for none
    bool repeat = false;     // KEY_DOWN: the key's own repeat, not a new press
    int buttons = 0;
    double dx = 0;
    double dy = 0;
    bool capsLock = false;  // the system's lock states at a key event
    bool numLock = false;
};

class PageSide {
  public:
    // Waits until the next event when the program has nothing else to do.
    static constexpr int64_t UNTIL_EVENT = -1;

    virtual ~PageSide() = default;
    // The oldest event not yet taken; false when there is none.
    virtual bool takeEvent(PageEvent& event) = 0;
    // Shows the changed parts of a 720 x 400 image (RGBA bytes), one frame; `tick` is the PC
    // clock's tick at which the page is shown.
    virtual void show(const uint8_t* rgba, std::span<const vga::PixelRect> changed,
                      uint32_t tick) = 0;
    // The local time of day and a steady clock, in microseconds.
    virtual uint64_t timeOfDayMicros() = 0;
    virtual uint64_t steadyMicros() = 0;
    // Gives the browser the time until the next event or for at most timeoutMicros (or until an
    // event, for UNTIL_EVENT).
    virtual void wait(int64_t timeoutMicros) = 0;
    // The program is over: leaves the last image on the page; never returns.
    [[noreturn]] virtual void end(int status) = 0;
};

// Gives the browser its time until an event comes or the steady clock reaches `deadline`
// (UINT64_MAX: until an event), as a host's or a seat's wait asks.
inline void waitUntil(PageSide& page, uint64_t deadline) {
    const uint64_t now = page.steadyMicros();
    if (deadline == UINT64_MAX)
        page.wait(PageSide::UNTIL_EVENT);
    else if (deadline > now)
        page.wait(static_cast<int64_t>(deadline - now));
}

}  // namespace quorx::web
