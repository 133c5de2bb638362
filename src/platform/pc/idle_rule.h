#pragma once
// When a read that found nothing new may wait, written once for every host.
//
// The program polls in loops, as it did on the PC, and spinning would burn a core; but a wait
// must never change what a loop does. So:
// - a read waits only once several reads in a row have found nothing new (a single poll on the
//   way to something else never waits);
// - it never waits while something new is waiting for a kind of read that the loop makes (a
//   key in the buffer of a loop that polls the keys, a new tick for a loop that reads the
//   clock), while news for a kind the loop does not read (a key typed during the title, which
//   only reads the clock) holds up nothing;
// - a loop that reads the clock waits no longer than the next tick edge, and then not again
//   until it has read the clock: to the loop it is as if its reads had taken that long.
#include <algorithm>
#include <array>
#include <cstdint>

namespace quorx::pc {

enum class Read : uint8_t { KEYS, SHIFT, MOUSE, CLOCK };
constexpr int READ_KINDS = 4;

constexpr unsigned readBit(Read kind) {
    return 1u << static_cast<unsigned>(kind);
}

class IdleRule {
  public:
    // Empty reads in a row before one may wait.
    static constexpr int QUIET_READS = 4;
    // A kind read within this many reads is taken to be read by the loop on every pass.
    static constexpr int LOOP_READS = 256;

    // A read of `kind`; `news` if it found something new.
    void onRead(Read kind, bool news) {
        for (int& since : readsSince_) since = std::min(since + 1, LOOP_READS);
        readsSince_[static_cast<std::size_t>(kind)] = 0;
        if (kind == Read::CLOCK) waitedSinceClock_ = false;
        quiet_ = news ? 0 : std::min(quiet_ + 1, QUIET_READS);
    }
    // Input came: the program has something to do.
    void onNews() { quiet_ = 0; }
    // The read just counted waited.
    void onWaited() { waitedSinceClock_ = true; }

    // Whether the read just counted may wait; `unread`: the kinds (readBit) that have
    // something new waiting.
    bool mayWait(unsigned unread) const {
        if (quiet_ < QUIET_READS) return false;
        if (inLoop(Read::CLOCK) && waitedSinceClock_) return false;
        for (int k = 0; k < READ_KINDS; ++k) {
            const auto kind = static_cast<Read>(k);
            if ((unread & readBit(kind)) && inLoop(kind)) return false;
        }
        return true;
    }
    // Whether the loop reads this kind (and, for the clock, a wait must end at the next edge).
    bool inLoop(Read kind) const {
        return readsSince_[static_cast<std::size_t>(kind)] < LOOP_READS;
    }

  private:
    std::array<int, READ_KINDS> readsSince_{LOOP_READS, LOOP_READS, LOOP_READS, LOOP_READS};
    int quiet_ = 0;
    bool waitedSinceClock_ = false;
};

}  // namespace quorx::pc
