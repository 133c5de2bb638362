#pragma once
// When a read of the keyboard, shift state, mouse or clock that found nothing new may wait for
// the terminal, and until when. The program polls in loops, as on the PC; spinning would burn a
// core, and a wait must not change what a loop does. So a read waits only once several reads in
// a row have found nothing, and a loop that reads the clock is never held past the next tick
// edge, and then not again until it has read the clock: to the loop it is as if its reads had
// taken that long.
#include <cstdint>

namespace quorx::terminal {

class IdleWaits {
  public:
    // Empty reads in a row before one may wait.
    static constexpr int QUIET_READS = 4;
    // A loop that has read the clock within this many reads is taken to read it every pass.
    static constexpr int CLOCK_LOOP_READS = 256;

    // A read of the keyboard, shift state or mouse; `news` if it found something new.
    void onRead(bool news) {
        if (readsSinceClock_ < CLOCK_LOOP_READS) ++readsSinceClock_;
        quiet_ = news ? 0 : quiet_ < QUIET_READS ? quiet_ + 1 : QUIET_READS;
    }
    // A read of the clock; `newTick` if the tick differs from the one the last read gave.
    void onClockRead(bool newTick) {
        readsSinceClock_ = 0;
        waitedSinceClock_ = false;
        quiet_ = newTick ? 0 : quiet_ < QUIET_READS ? quiet_ + 1 : QUIET_READS;
    }
    // Input or a signal came: the program has something to do.
    void onNews() { quiet_ = 0; }
    // A read waited.
    void onWaited() { waitedSinceClock_ = true; }

    // Whether the read just counted may wait.
    bool mayWait() const { return quiet_ >= QUIET_READS && !(clockInUse() && waitedSinceClock_); }
    // Whether a wait must end at the next tick edge.
    bool clockInUse() const { return readsSinceClock_ < CLOCK_LOOP_READS; }

  private:
    int quiet_ = 0;
    int readsSinceClock_ = CLOCK_LOOP_READS;
    bool waitedSinceClock_ = false;
};

}  // namespace quorx::terminal
