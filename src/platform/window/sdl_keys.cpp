/*
 * Sorts SDL's key events into requests to the window, which are returned, and input for the PC
 * keyboard, which is passed on. A key-down is checked for the window's combinations before the
 * keyboard sees it.
 */
#include "platform/window/sdl_keys.h"

#include "platform/window/hid_keys.h"

namespace quorx::window {

namespace {

using pc::PcKey;

bool isLock(PcKey key) {
    return key == pc::PC_CAPS_LOCK || key == pc::PC_NUM_LOCK;
}

bool isEnter(PcKey key) {
    return key == pc::PC_ENTER || key == pc::PC_KEYPAD_ENTER;
}

void setLocks(pc::PcInput& input, uint16_t mod) {
    input.locks((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0);
}

KeyAction keyDown(pc::PcInput& input, const SDL_KeyboardEvent& e) {
    const PcKey key = hidToPcScan(e.keysym.scancode);
    const uint8_t shifts = input.currentShiftState();
    if (isEnter(key) && (shifts & SHIFT_BIT_ALT)) return KeyAction::TOGGLE_FULL_SCREEN;
    // Tests the layout's symbol, not the key's position, so the combination follows the letter C.
    // With Alt also down it is an ordinary key.
    if (e.keysym.sym == SDLK_c && (shifts & SHIFT_BIT_CTRL) && !(shifts & SHIFT_BIT_ALT))
        return KeyAction::INTERRUPT;
    if (key == pc::PC_NONE) return KeyAction::NONE;
    // The event's modifiers already hold a lock key's new state, which the keyboard turns itself.
    if (!isLock(key)) setLocks(input, e.keysym.mod);
    input.keyDownBeforeText(key, e.repeat != 0);
    // A lock key is passed on first and the event's state set afterwards, so the lock ends as SDL
    // reports it and is not turned twice.
    if (isLock(key)) setLocks(input, e.keysym.mod);
    return KeyAction::NONE;
}

}  // namespace

KeyAction feedKeyboard(pc::PcInput& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return keyDown(input, event.key);
        case SDL_KEYUP: {
            const PcKey key = hidToPcScan(event.key.keysym.scancode);
            if (key != pc::PC_NONE) input.keyUp(key);
            return KeyAction::NONE;
        }
        case SDL_TEXTINPUT:
            input.text(event.text.text);
            return KeyAction::NONE;
        default:
            return KeyAction::NONE;
    }
}

}  // namespace quorx::window
