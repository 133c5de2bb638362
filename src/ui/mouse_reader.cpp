/*
 * Turns polls of the mouse into movement and single presses, and sends the pointer home when it
 * nears a border. The position and latches in the caller's MouseState carry over from one read to
 * the next. Recentring tests the stored position, so it follows a read.
 */
#include "ui/mouse_reader.h"

namespace quorx {
namespace {

bool nearRows(const MouseState& s) {
    return s.lastY < MOUSE_EDGE_TOP || s.lastY > MOUSE_EDGE_BOTTOM;
}

bool nearColumns(const MouseState& s) {
    return s.lastX < MOUSE_EDGE_LEFT || s.lastX > MOUSE_EDGE_RIGHT;
}

// A fresh press of a button sets its latch; a held one was used already.
MousePress takePress(int16_t& latch, MousePress press) {
    if (latch != 0) return MousePress::NONE;
    latch = 1;
    return press;
}

}  // namespace

MouseMove readMouseMove(MouseDriver& driver, MouseState& state, MouseButtons used) {
    // Saved first, because readMouse overwrites both fields.
    const int oldX = state.lastX, oldY = state.lastY;
    int16_t buttons = 0;
    readMouse(driver, buttons, state.lastX, state.lastY);
    MouseMove move{MousePress::NONE, state.lastX - oldX, state.lastY - oldY};
    const bool usesLeft = used == MouseButtons::BOTH;
    if (buttons == 0) {
        if (usesLeft) state.leftLatch = 0;
        state.rightLatch = 0;
    } else if (buttons == MOUSE_BUTTON_LEFT && usesLeft) {
        move.press = takePress(state.leftLatch, MousePress::LEFT);
        // Asked only for a fresh press, so a held button brings no second tap.
        if (move.press == MousePress::LEFT) move.tap = driver.tapOfLastRead();
    } else if (buttons == MOUSE_BUTTON_RIGHT) {
        move.press = takePress(state.rightLatch, MousePress::RIGHT);
    }
    return move;
}

void recentreMouseNearRows(MouseDriver& driver, MouseState& state) {
    if (!nearRows(state)) return;
    setMousePosition(driver, MOUSE_HOME_X, MOUSE_HOME_Y);
    // The next dx includes the jump: from lastX 300 to home at 320, an unmoved mouse gives 20.
    state.lastY = MOUSE_HOME_Y;  // kept as on the PC: lastX keeps the value just read
}

void recentreMouseNearEdges(MouseDriver& driver, MouseState& state) {
    if (!nearRows(state) && !nearColumns(state)) return;
    setMousePosition(driver, MOUSE_HOME_X, MOUSE_HOME_Y);
    // With home stored, the next read does not count the jump as movement.
    state.lastY = MOUSE_HOME_Y;
    state.lastX = MOUSE_HOME_X;
}

}  // namespace quorx
