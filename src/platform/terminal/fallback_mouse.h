#pragma once
// A stand-in for the emulated mouse driver until it lands: the position moves by 8 pixels for
// every cell the pointer crosses, buttons follow presses and releases.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/machine.h"
#include "platform/terminal/input_decoder.h"

namespace quorx::terminal {

class FallbackMouse {
  public:
    void report(const MouseReport& r) {
        if (last_) {
            x_ = std::clamp(x_ + 8 * (r.column - last_->column), 0, 632);
            y_ = std::clamp(y_ + 8 * (r.row - last_->row), 0, 192);
        }
        last_ = r;
        if (r.motion || r.button == 3) return;
        uint16_t bit = r.button == 0 ? 1 : r.button == 2 ? 2 : 0;
        buttons_ = r.press ? (buttons_ | bit) : (buttons_ & ~bit);
    }
    void interrupt(const RegisterRecord& in, RegisterRecord& out) {
        out = in;
        if (in.ax == 0) {
            out.ax = 0xFFFF;
            out.bx = 2;
        } else if (in.ax == 3) {
            out.bx = buttons_;
            out.cx = static_cast<uint16_t>(x_);
            out.dx = static_cast<uint16_t>(y_);
        } else if (in.ax == 4) {
            x_ = std::clamp(static_cast<int16_t>(in.cx) / 8 * 8, 0, 632);
            y_ = std::clamp(static_cast<int16_t>(in.dx) / 8 * 8, 0, 192);
        }
    }

  private:
    std::optional<MouseReport> last_;
    int x_ = 320;
    int y_ = 96;
    uint16_t buttons_ = 0;
};

}  // namespace quorx::terminal
