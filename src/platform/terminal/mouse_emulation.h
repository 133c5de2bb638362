#pragma once
// The DOS mouse driver over the terminal's mouse reports. A terminal reports cells and cannot
// move the pointer, so the driver's virtual position (DosMouse, in its own pixels, 8 to a cell)
// moves by the cells the pointer crosses; function 4 can then put it anywhere, which the
// program's re-centring needs.
#include <cstdint>

#include "platform/pc/dos_mouse.h"
#include "platform/mouse_interrupt.h"
#include "platform/terminal/input_decoder.h"

namespace quorx::terminal {

class EmulatedMouse {
  public:
    // A report from the terminal: buttons from presses and releases, motion by cells crossed. A
    // press is kept for the next read (function 3) even when its release has come too.
    void onReport(const MouseReport& report);
    // The pointer's cell is unknown again (the page moved on screen): the next report only
    // fixes where the pointer is.
    void forgetCell() { cellKnown_ = false; }
    // Functions 0 (reset: present, two buttons), 3 (read buttons and position) and 4 (set the
    // position). Other functions leave the registers as they were.
    void interrupt(const RegisterRecord& in, RegisterRecord& out) { driver_.interrupt(in, out); }

    // The position as the driver reports it in text mode: whole cells, multiples of 8.
    int x() const { return driver_.x(); }
    int y() const { return driver_.y(); }

  private:
    void moveTo(int column, int row);
    void pressOrRelease(const MouseReport& report);

    DosMouse driver_;  // in the driver's own pixels, 8 to a cell
    bool cellKnown_ = false;
    int column_ = 0;
    int row_ = 0;
};

}  // namespace quorx::terminal
