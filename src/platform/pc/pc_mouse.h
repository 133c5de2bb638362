#pragma once
// The DOS mouse driver over a host's pointer, in text mode 3.
//
// The driver's virtual position (DosMouse: 640 x 200, reported in whole cells, multiples of 8)
// moves in the host's own steps, so many to a cell each way: a terminal reports cells (8 steps
// of the driver's pixels to a cell), a pixel host image pixels (9 x 16 to a cell). It moves by
// the steps the pointer crosses, or by the pointer's relative motion, with parts of a step kept
// for the next motion. Function 4 puts the virtual position anywhere and the real pointer stays
// where it is, so motion goes on from there: that is what the program's re-centring needs, and
// no host has to move the system pointer for it.
//
// Two classes on purpose: DosMouse is the driver as the program sees it (its functions, the
// button latch, the position held to the screen), tested alone at every host's step size;
// PcMouse is what a host's pointer does to it (places or motion, parts of a step, taps, and
// numbers from outside held before they are used). Its calls into the driver are one line each.
#include <cstdint>
#include <optional>

#include "platform/mouse_interrupt.h"
#include "platform/pc/dos_mouse.h"

namespace quorx::pc {

class PcMouse {
  public:
    explicit PcMouse(MouseCellSteps steps = MouseCellSteps{}) : driver_(steps) {}

    // The pointer is at (x, y) in the host's steps. The first position after a start or
    // forgetPointer() only says where the pointer is.
    void pointerAt(int x, int y);
    // The pointer moved by steps (relative motion, as under a pointer lock); parts of a step
    // add up.
    void pointerMoved(double dx, double dy);
    // The pointer's place is unknown again (it left, the picture moved, a hold ended).
    void forgetPointer() { pointerKnown_ = false; }

    // A finger tapped at (x, y) in the host's steps: the next left press is that tap.
    void tap(int x, int y) { tapNext_ = driver_.cellAt(x, y); }
    void press(uint16_t buttons);
    void release(uint16_t buttons) { driver_.release(buttons); }
    void releaseAll() { driver_.releaseAll(); }
    void forgetPresses() { driver_.forgetPresses(); }

    // Functions 0 (reset: present, two buttons, the position to the centre), 3 (buttons and
    // position) and 4 (set the position). Other functions leave the registers as they were.
    void interrupt(const RegisterRecord& in, RegisterRecord& out);
    // The cell of the tap whose press the last read (function 3) reported, if it was a tap.
    std::optional<TapCell> tapOfLastRead() const { return tapRead_; }

    // The position as the driver reports it: whole cells, multiples of 8.
    int x() const { return driver_.x(); }
    int y() const { return driver_.y(); }

  private:
    DosMouse driver_;
    bool pointerKnown_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
    double carryX_ = 0;  // motion of less than a step, kept for the next
    double carryY_ = 0;
    std::optional<TapCell> tapNext_;   // a tap whose press has not come yet
    std::optional<TapCell> tapPress_;  // the tap the left press not yet over or unread came from
    std::optional<TapCell> tapRead_;
};

}  // namespace quorx::pc
