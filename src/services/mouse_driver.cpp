/*
 * Each function puts its number in AX and its arguments in the driver's input record, raises the
 * interrupt and takes any results from the output record.
 */
#include "services/mouse_driver.h"

namespace quorx {

void resetMouse(MouseDriver& driver, MouseState& state) {
    driver.input().ax = MOUSE_FUNCTION_RESET;
    driver.callInterrupt();
    // AX is kept as a signed value, the same cast that MOUSE_PRESENT goes through.
    state.present = static_cast<int16_t>(driver.output().ax);
}

void readMouse(MouseDriver& driver, int16_t& buttons, int16_t& x, int16_t& y) {
    driver.input().ax = MOUSE_FUNCTION_READ;
    driver.callInterrupt();
    buttons = static_cast<int16_t>(driver.output().bx);
    x = static_cast<int16_t>(driver.output().cx);
    y = static_cast<int16_t>(driver.output().dx);
}

void setMousePosition(MouseDriver& driver, int16_t x, int16_t y) {
    driver.input().ax = MOUSE_FUNCTION_SET_POSITION;
    driver.input().cx = static_cast<uint16_t>(x);
    driver.input().dx = static_cast<uint16_t>(y);
    driver.callInterrupt();
}

}  // namespace quorx
