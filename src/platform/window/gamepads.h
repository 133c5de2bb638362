#pragma once
// SDL's game controllers as the machine's pads (beyond the PC): the first controller plugged in
// is pad 1 (player 1), the next pad 2. The d-pad, or the left stick past a third of its way,
// gives the direction; A and B are the pad's A and B (Enter and Escape).
#include <SDL.h>

#include <array>

#include "platform/gamepad.h"
#include "platform/pc/pc_input.h"

namespace quorx::window {

class Gamepads {
  public:
    // The stick's travel (of 32767) past which it points.
    static constexpr int STICK_THRESHOLD = 11000;

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes one SDL event if it is a controller's; false for any other.
    bool feed(const SDL_Event& event, pc::PcInput& input);

  private:
    struct Slot {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
    };
    void open(int deviceIndex);
    void close(SDL_JoystickID id, pc::PcInput& input);
    // The pad number (1, 2) of a controller, or 0 for one that is not a pad.
    int padOf(SDL_JoystickID id) const;
    void direction(int pad, pc::PcInput& input) const;

    bool started_ = false;
    std::array<Slot, GAMEPADS> slots_{};
};

}  // namespace quorx::window
