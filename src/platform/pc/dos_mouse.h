#pragma once
// The DOS mouse driver as every backend emulates it in text mode 3: a virtual position of
// 640 x 200 (x 0-639, y 0-199, 8 to a cell each way) reported in whole cells, functions 0, 3
// and 4, and the buttons through a ButtonLatch.
//
// A front end moves the position in steps of its own, so many to a cell each way: a terminal
// in the driver's own pixels (8 x 8), a pixel front end in image pixels (9 x 16), so that motion
// of less than a virtual pixel is not lost. Function 4 puts the position anywhere; no front end
// has to make the real pointer follow it: motion goes on from wherever the driver was put.
#include <cstdint>

#include "platform/machine.h"
#include "platform/mouse_interrupt.h"
#include "platform/pc/button_latch.h"

namespace quorx::pc {

// How many of a front end's steps of motion make one text cell, across and down.
struct MouseCellSteps {
    int across = MOUSE_PIXELS_PER_CELL;
    int down = MOUSE_PIXELS_PER_CELL;
};

class DosMouse {
  public:
    DosMouse() : DosMouse(MouseCellSteps{}) {}
    explicit DosMouse(MouseCellSteps steps);

    // Motion by steps; the position is held to the screen, so the way back starts at the edge.
    void moveBy(int dx, int dy);

    void press(uint16_t buttons) { latch_.press(buttons); }
    void release(uint16_t buttons) { latch_.release(buttons); }
    void releaseAll() { latch_.release(MOUSE_BUTTON_LEFT | MOUSE_BUTTON_RIGHT); }
    void forgetPresses() { latch_.forgetPresses(); }
    // The buttons held now (not a read).
    uint16_t held() const { return latch_.held(); }

    // Functions 0 (reset: present, two buttons, the position to the centre), 3 (buttons and
    // position) and 4 (set the position). Other functions leave the registers as they were.
    void interrupt(const RegisterRecord& in, RegisterRecord& out);

    // The position as the driver reports it: whole cells, multiples of 8.
    int x() const { return stepX_ / steps_.across * MOUSE_PIXELS_PER_CELL; }
    int y() const { return stepY_ / steps_.down * MOUSE_PIXELS_PER_CELL; }
    // The cell that a point in the front end's steps lies in, 1-based and held to the screen.
    TapCell cellAt(int x, int y) const;
    // The position in the front end's steps.
    int stepX() const { return stepX_; }
    int stepY() const { return stepY_; }

  private:
    void setPosition(int x, int y);

    MouseCellSteps steps_;
    int stepX_ = 0;
    int stepY_ = 0;
    ButtonLatch latch_;
};

}  // namespace quorx::pc
