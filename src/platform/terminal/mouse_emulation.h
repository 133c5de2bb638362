#pragma once
// The DOS mouse driver, emulated over the terminal's mouse reports. A terminal reports cells and
// cannot move the pointer, so the driver keeps a virtual position of its own in its pixels
// (x 0-639, y 0-199, 8 to a cell) and moves it by the cells the pointer crosses; function 4 can
// then put it anywhere, which the program's re-centring needs.
#include <cstdint>

#include "platform/button_latch.h"
#include "platform/mouse_interrupt.h"
#include "platform/terminal/input_decoder.h"

namespace quorx::terminal {

class EmulatedMouse {
  public:
    static constexpr int MAX_X = MOUSE_MAX_X;
    static constexpr int MAX_Y = MOUSE_MAX_Y;
    static constexpr int CELL = MOUSE_PIXELS_PER_CELL;
    static constexpr uint16_t BUTTON_LEFT = MOUSE_BUTTON_LEFT;
    static constexpr uint16_t BUTTON_RIGHT = MOUSE_BUTTON_RIGHT;

    // A report from the terminal: buttons from presses and releases, motion by cells crossed. A
    // press is kept for the next read (function 3) even when its release has come too.
    void onReport(const MouseReport& report);
    // The pointer's cell is unknown again (the page moved on screen): the next report only
    // fixes where the pointer is.
    void forgetCell() { cellKnown_ = false; }
    // Functions 0 (reset: present, two buttons), 3 (read buttons and position) and 4 (set the
    // position). Other functions leave the registers as they were.
    void interrupt(const RegisterRecord& in, RegisterRecord& out);

    // The position as the driver reports it in text mode: whole cells, multiples of 8.
    int x() const { return x_ / CELL * CELL; }
    int y() const { return y_ / CELL * CELL; }

  private:
    void moveTo(int column, int row);
    void pressOrRelease(const MouseReport& report);
    void setPosition(int x, int y);

    int x_ = MOUSE_HOME_X;  // where the driver starts
    int y_ = MOUSE_HOME_Y;
    ButtonLatch buttons_;
    bool cellKnown_ = false;
    int column_ = 0;
    int row_ = 0;
};

}  // namespace quorx::terminal
