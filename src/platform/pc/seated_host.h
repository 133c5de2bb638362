#pragma once
// Seats beside a host: more screens that see every frame the machine shows, and at most one more
// pair of hands, player 2's, whose keys reach the machine between reads as a game pad's do
// (network play). The host's own screen and keyboard stay the host's; the program still sees
// one keyboard.
#include "platform/pc/host.h"

namespace quorx::pc {

class Seats {
  public:
    virtual ~Seats() = default;
    // A frame the machine shows, also when the host's own screen cannot take it now. Must not
    // wait for any seat.
    virtual void show(const Frame& frame) = 0;
    // Gives what the seats did since the last call to `input` (player 2's controller, pad 2).
    virtual void giveInput(PcInput& input) = 0;
    // Whether a match with two players runs, in which the player's seat may steer.
    virtual void playerTwoInMatch(bool playing) = 0;
};

// A host with seats: everything the host does, and the seats beside it.
class SeatedHost : public Host {
  public:
    SeatedHost(Host& host, Seats& seats) : host_(host), seats_(seats) {}

    MouseCellSteps mouseSteps() const override { return host_.mouseSteps(); }
    uint64_t timeOfDayMicros() override { return host_.timeOfDayMicros(); }
    uint64_t steadyMicros() override { return host_.steadyMicros(); }
    // The seats' input first, then the host's wait (which the seats' network wakes).
    void pump(uint64_t deadline, PcInput& input) override;
    bool show(const Frame& frame) override;
    [[noreturn]] void end(int status, const TextPage& page) override;
    bool holdsFarewell() const override { return host_.holdsFarewell(); }
    void holdPointer(bool held) override { host_.holdPointer(held); }
    void playerTwoInMatch(bool playing) override { seats_.playerTwoInMatch(playing); }

  private:
    Host& host_;
    Seats& seats_;
};

}  // namespace quorx::pc
