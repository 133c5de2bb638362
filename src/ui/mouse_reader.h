#pragma once
// The rules every reader of the mouse shares (the menu list, the controls screen and player 1's
// steering): the press latches and putting the pointer back home near an edge of the screen.
#include <cstdint>
#include <optional>

#include "services/mouse_driver.h"

namespace quorx {

// Near an edge the pointer goes back home, so that it never sticks at the border. In text mode
// the driver reports 8 pixels to a cell, so these catch rows 1-2 (y 0, 8), rows 24-25 (y 184,
// 192), columns 1-2 (x 0, 8) and column 80 (x 632).
constexpr int16_t MOUSE_EDGE_TOP = 15;
constexpr int16_t MOUSE_EDGE_BOTTOM = 177;
constexpr int16_t MOUSE_EDGE_LEFT = 15;
constexpr int16_t MOUSE_EDGE_RIGHT = 625;

enum class MousePress { NONE, LEFT, RIGHT };

// Which buttons a reader acts on; the latch of a button it ignores is left alone.
enum class MouseButtons { BOTH, RIGHT_ONLY };

struct MouseMove {
    MousePress press = MousePress::NONE;
    int dx = 0;  // the change of lastX and lastY made by this read
    int dy = 0;
    // A left press that was a finger's tap on a touch screen: the cell it landed on.
    std::optional<TapCell> tap{};
};

// One read of the mouse into lastX and lastY. No button clears the latches of the buttons the
// reader uses; one button alone whose latch is clear is a press and sets its latch; both
// buttons at once do nothing.
MouseMove readMouseMove(MouseDriver& driver, MouseState& state, MouseButtons buttons);

// Rows 1-2 or 24-25: the pointer goes home and lastY with it; lastX keeps the value just read
// (the menu list's rule).
void recentreMouseNearRows(MouseDriver& driver, MouseState& state);
// Any edge: the pointer goes home, lastX and lastY with it.
void recentreMouseNearEdges(MouseDriver& driver, MouseState& state);

}  // namespace quorx
