#pragma once
// The DOS mouse driver over a front end's pointer, in text mode 3.
//
// The driver's virtual position (DosMouse: 640 x 200, reported in whole cells, multiples of 8)
// moves by the image pixels the pointer crosses (a cell is 9 x 16 image pixels), so one cell of
// pointer motion is one cell of the virtual position. Function 4 puts the virtual position
// anywhere; the pointer then no longer points at it, which is what the program's re-centring needs.
// A front end may follow that by putting the system pointer there (takeWarp), or feed relative
// motion (pointer lock), so that the pointer never comes to a stop at the window's edge.
#include <cstdint>
#include <optional>

#include "platform/dos_mouse.h"
#include "platform/mouse_interrupt.h"
#include "platform/pixels/scaling.h"
#include "platform/pixels/vga_renderer.h"

namespace quorx::pixels {

class PcMouse {
  public:
    static constexpr int MAX_X = MOUSE_MAX_X;
    static constexpr int MAX_Y = MOUSE_MAX_Y;
    static constexpr int CELL = MOUSE_PIXELS_PER_CELL;
    static constexpr uint16_t BUTTON_LEFT = MOUSE_BUTTON_LEFT;
    static constexpr uint16_t BUTTON_RIGHT = MOUSE_BUTTON_RIGHT;

    // The pointer is over an image pixel (held to the image by the front end). The first
    // position after a start or forgetPointer() only says where the pointer is.
    void pointerAt(ImagePoint point);
    // The pointer moved by image pixels (relative motion, as under a pointer lock).
    void pointerMoved(int dx, int dy);
    // The pointer's place is unknown again (it left the window, or the window changed size).
    void forgetPointer() { pointerKnown_ = false; }

    void press(uint16_t buttons) { driver_.press(buttons); }
    void release(uint16_t buttons) { driver_.release(buttons); }
    void releaseAll() { driver_.releaseAll(); }

    // Functions 0 (reset: present, two buttons, the position to the centre), 3 (buttons and
    // position) and 4 (set the position). Other functions leave the registers as they were.
    void interrupt(const RegisterRecord& in, RegisterRecord& out) { driver_.interrupt(in, out); }

    // The position as the driver reports it: whole cells, multiples of 8.
    int x() const { return driver_.x(); }
    int y() const { return driver_.y(); }
    // After function 4 or a reset: the image pixel to put the system pointer on, once. A front
    // end that does so keeps the pointer on the virtual position; the model takes the pointer
    // to be there from then on.
    std::optional<ImagePoint> takeWarp();

  private:
    // The virtual position kept in image pixels (0-719, 0-399), so that motion of less than a
    // virtual pixel is not lost.
    DosMouse driver_{MouseCellSteps{.across = CELL_WIDTH, .down = CELL_HEIGHT}};
    bool pointerKnown_ = false;
    ImagePoint pointer_{};
};

}  // namespace quorx::pixels
