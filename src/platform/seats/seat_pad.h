#pragma once
// The player's seat as player 2's game controller (pad 2): its directions act as player 2's
// bound keys, as the program binds pads, and its Enter as the pad's A (Enter). It steers only
// while a match with two players runs; in the menus and with fewer players it only watches.
#include "platform/net/messages.h"
#include "platform/pc/pc_input.h"

namespace quorx::seats {

constexpr int SEAT_PAD = 2;

class SeatPad {
  public:
    void give(const net::Key& key, pc::PcInput& input);
    // The seat left or stopped steering: its direction is let go (the snake runs straight).
    void release(pc::PcInput& input);
    // Whether a match with two players runs; give() acts only while it does.
    void setPlaying(bool playing) { playing_ = playing; }
    bool playing() const { return playing_; }

  private:
    static constexpr int NONE = -1;
    bool playing_ = false;
    int held_ = NONE;  // the direction held, in keypad order
};

}  // namespace quorx::seats
