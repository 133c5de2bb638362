/*
 * Turns SDL's controller events into directions and buttons of numbered pads. An added controller
 * is opened into the first free slot, and the slot's index plus one is its pad number. Later
 * events name the controller by its instance id, which padOf looks up in the slots. A stick or
 * d-pad event only prompts a new reading of the controller's present state; its own value is not
 * used.
 */
#include "platform/window/gamepads.h"

namespace quorx::window {
namespace {

int axisDirection(int value) {
    // The threshold itself counts: 11000 gives 1 and 10999 gives 0.
    if (value <= -Gamepads::STICK_THRESHOLD) return -1;
    if (value >= Gamepads::STICK_THRESHOLD) return 1;
    return 0;
}

}  // namespace

// Remembers whether SDL started the subsystem, so that the destructor ends only what was begun
// here.
Gamepads::Gamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

Gamepads::~Gamepads() {
    // The controllers have to be closed while their subsystem is still running.
    for (Slot& slot : slots_)
        if (slot.controller) SDL_GameControllerClose(slot.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index changes as devices come and go; the instance id stays with the controller
    // while it is connected.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (padOf(id) != 0) return;  // already a pad
    for (Slot& slot : slots_) {
        if (slot.controller) continue;
        slot.controller = SDL_GameControllerOpen(deviceIndex);
        // A failed open leaves the slot free for a later controller. With all slots taken, the
        // loop ends and the new controller is ignored.
        slot.id = slot.controller ? id : -1;
        return;
    }
}

void Gamepads::close(SDL_JoystickID id, pc::PcInput& input) {
    const int pad = padOf(id);
    if (pad == 0) return;
    Slot& slot = slots_[static_cast<std::size_t>(pad - 1)];
    SDL_GameControllerClose(slot.controller);
    // The emptied slot gives its number to the next controller, while the other pad keeps its own.
    slot = Slot{};
    input.padDirection(pad, 0, 0);  // what it held is let go
}

int Gamepads::padOf(SDL_JoystickID id) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].controller && slots_[i].id == id) return static_cast<int>(i) + 1;
    return 0;
}

// The d-pad wins over the stick while any of its buttons is down.
void Gamepads::direction(int pad, pc::PcInput& input) const {
    SDL_GameController* c = slots_[static_cast<std::size_t>(pad - 1)].controller;
    const auto held = [c](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(c, b) != 0;
    };
    // Right alone gives 1 - 0 = 1 and left alone -1; down is positive, as on SDL's stick axis. The
    // stick is read only if both differences are 0.
    int dx = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    int dy = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    if (dx == 0 && dy == 0) {
        dx = axisDirection(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        dy = axisDirection(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    }
    input.padDirection(pad, dx, dy);
}

bool Gamepads::feed(const SDL_Event& event, pc::PcInput& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const int pad = padOf(event.caxis.which)) direction(pad, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int pad = padOf(event.cbutton.which);
            if (pad == 0) return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // A button other than A and B leads to a new reading of the direction, which covers
            // the four d-pad buttons.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                input.padButton(pad, PadButton::A, down);
            else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                input.padButton(pad, PadButton::B, down);
            else
                direction(pad, input);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace quorx::window
