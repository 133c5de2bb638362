#pragma once
// The buttons that a mouse driver's read (function 3) reports. The program only samples the
// buttons when it reads them, so a press and its release that both come between two reads (a
// quick click, or both reports in one packet over a slow link) would be lost if only the present
// state were kept. A press is therefore reported by the next read even if it is already over:
// that read sees the button down, the one after it sees it up. A click is never counted twice.
// A press is kept only for a loop that reads the mouse: the machine forgets presses that came
// while the program read something else (forgetPresses), so no click acts later, elsewhere.
#include <cstdint>

namespace quorx::pc {

class ButtonLatch {
  public:
    // bits: bit 0 left, bit 1 right (as the driver reports them).
    void press(uint16_t bits) {
        held_ |= bits;
        pressedSinceRead_ |= bits;
    }
    void release(uint16_t bits) { held_ &= static_cast<uint16_t>(~bits); }

    // The buttons for one read: those held now and those pressed since the last read.
    uint16_t read() {
        const uint16_t seen = held_ | pressedSinceRead_;
        pressedSinceRead_ = 0;
        return seen;
    }
    // Presses that are over and no read has seen are gone; held buttons stay held.
    void forgetPresses() { pressedSinceRead_ = 0; }
    // What is held now, without counting it as a read.
    uint16_t held() const { return held_; }
    void reset() { held_ = pressedSinceRead_ = 0; }

  private:
    uint16_t held_ = 0;
    uint16_t pressedSinceRead_ = 0;
};

}  // namespace quorx::pc
