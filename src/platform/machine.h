#pragma once
// The machine the program runs on: everything it takes from the PC, behind one narrow interface.
// The terminal backend (platform/terminal) and the fake machine of the tests implement it.
#include <cstdint>
#include <string_view>

#include "platform/key_code.h"
#include "platform/mouse_interrupt.h"
#include "platform/pc_clock.h"
#include "platform/text_page.h"

namespace quorx {

class Machine {
  public:
    virtual ~Machine() = default;

    // Video: the colour text memory (modes 2 and 3), the monochrome memory (mode 7), the
    // BIOS video mode and the CRT status port (0x3DA; bit 0 display busy, bit 3 retrace).
    virtual TextPage& colorMemory() = 0;
    virtual TextPage& monochromeMemory() = 0;
    virtual int videoMode() = 0;
    virtual uint8_t readCrtStatus() = 0;

    // Keyboard: the oldest key of the 15-key type-ahead buffer, or "" when it is empty; and
    // the shift-state byte (bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt). Neither blocks,
    // but a real backend may wait briefly on its input when nothing new has come.
    virtual KeyCode takeKey() = 0;
    virtual uint8_t shiftState() = 0;

    // The time of day in whole PC ticks since midnight, 0 .. TICKS_PER_DAY - 1.
    virtual uint32_t clockTicks() = 0;

    // Uniform numbers in [0, 1), never 1.0.
    virtual void seedRandom(float seed) = 0;
    virtual float randomUnit() = 0;

    // The mouse driver's interrupt: functions 0 (reset), 3 (read), 4 (set position).
    virtual void mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) = 0;

    // Ends the program with an exit status; never returns.
    [[noreturn]] virtual void endProgram(int status) = 0;
};

}  // namespace quorx
