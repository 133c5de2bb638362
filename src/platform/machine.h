#pragma once
// The machine the program runs on: everything it takes from the PC, behind one narrow interface.
// The product has one implementation, the PC machine (platform/pc/pc_machine.h) over a host
// for each front end; the tests also have a fake machine of their own.
//
// The contract. The program polls in tight loops, as it did on the PC, and writes the text page
// without ever saying that a frame is done. So every read of the keyboard (takeKey), of the
// shift state, of the clock (clockTicks) or of the mouse (function 3 of the interrupt) first
// shows the page if it changed since the last frame. A read that has something new for its loop
// never waits; one that finds nothing new may wait until input, a blink turn or a host's event
// comes, but never so that a loop's meaning changes: a loop that reads the clock is held no
// longer than the next tick edge, as if its reads had taken that long (platform/pc/idle_rule.h).
// Keys still arrive at once, and no loop of the program spins a core. The fake machine of the
// tests shows nothing and never waits.
#include <cstdint>
#include <optional>

#include "platform/gamepad.h"
#include "platform/key_code.h"
#include "platform/mouse_interrupt.h"
#include "platform/pc_clock.h"
#include "platform/text_page.h"

namespace quorx {

// A text cell, 1-based: row 1-25, column 1-80.
struct TapCell {
    int row = 0;
    int column = 0;
};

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
    // the shift-state byte (bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt). Both present the
    // page and may wait, as above.
    virtual KeyCode takeKey() = 0;
    virtual uint8_t shiftState() = 0;

    // The time of day in whole PC ticks since midnight, 0 .. TICKS_PER_DAY - 1 (pc_clock.h).
    // Presents the page and may wait, as above.
    virtual uint32_t clockTicks() = 0;

    // Uniform numbers in [0, 1), never 1.0.
    virtual void seedRandom(float seed) = 0;
    virtual float randomUnit() = 0;

    // The mouse driver's interrupt: functions 0 (reset), 3 (read), 4 (set position)
    // (mouse_interrupt.h). A read presents the page and may wait briefly, as above.
    virtual void mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) = 0;
    // Where a finger tapped, when the left press that the last read of the mouse (function 3)
    // reported was a tap on a touch screen: the cell it landed on. None for a press of a mouse's
    // button, and after a read that reported no left press. A machine without touch never taps.
    virtual std::optional<TapCell> tapOfLastRead() { return std::nullopt; }

    // The keys a game controller's directions act as, for pad 1 or 2 (gamepad.h); a machine
    // without pads ignores it.
    virtual void bindGamepad(int /*pad*/, const GamepadKeys& /*keys*/) {}

    // Player 1 steers by the mouse (a human snake 1 in a running match), or no longer does: a
    // machine whose pointer can leave its picture holds it meanwhile, so that steering never
    // comes to an edge. Menus never hold it.
    virtual void mouseSteering(bool /*steering*/) {}

    // A match with two players starts (true) or ends (false): while it runs, player 2's keys
    // may also come from a seat over the network, which plays no part in the menus.
    virtual void playerTwoInMatch(bool /*playing*/) {}

    // Ends the program with an exit status; never returns.
    [[noreturn]] virtual void endProgram(int status) = 0;
};

}  // namespace quorx
