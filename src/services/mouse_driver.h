#pragma once
// The program's mouse module: three calls of the mouse driver's interrupt and the program-wide
// MouseState. Positions are the driver's virtual pixels, 8 to a text cell.
#include <cstdint>
#include <optional>

#include "platform/machine.h"

namespace quorx {

constexpr int16_t MOUSE_PRESENT = static_cast<int16_t>(MOUSE_DRIVER_PRESENT);

struct MouseState {
    int16_t present = 0;
    int16_t lastX = 0;
    int16_t lastY = 0;
    int16_t leftLatch = 0;  // 1: this press has been used; back to 0 when no button is seen
    int16_t rightLatch = 0;
};

// Keeps one input and one output register record; a call loads the registers from the input,
// raises the interrupt and stores the registers into the output.
class MouseDriver {
  public:
    explicit MouseDriver(Machine& machine) : machine_(machine) {}
    RegisterRecord& input() { return input_; }
    const RegisterRecord& output() const { return output_; }
    void callInterrupt() { machine_.mouseInterrupt(input_, output_); }
    // The cell a finger tapped, when the last read's left press was a tap (machine.h).
    std::optional<TapCell> tapOfLastRead() { return machine_.tapOfLastRead(); }

  private:
    Machine& machine_;
    RegisterRecord input_{};
    RegisterRecord output_{};
};

// Function 0: sets `present` from the driver's answer.
void resetMouse(MouseDriver& driver, MouseState& state);
// Function 3: buttons (bit 0 left, bit 1 right) and position.
void readMouse(MouseDriver& driver, int16_t& buttons, int16_t& x, int16_t& y);
// Function 4.
void setMousePosition(MouseDriver& driver, int16_t x, int16_t y);

}  // namespace quorx
