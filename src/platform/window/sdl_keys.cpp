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

void setLocks(pc::PcKeyboard& keyboard, uint16_t mod) {
    keyboard.setLocks((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0);
}

KeyAction keyDown(pc::PcKeyboard& keyboard, const SDL_KeyboardEvent& e) {
    const PcKey key = hidToPcScan(e.keysym.scancode);
    const uint8_t shifts = keyboard.shiftState();
    if (isEnter(key) && (shifts & SHIFT_BIT_ALT)) return KeyAction::TOGGLE_FULL_SCREEN;
    if (e.keysym.sym == SDLK_c && (shifts & SHIFT_BIT_CTRL) && !(shifts & SHIFT_BIT_ALT))
        return KeyAction::INTERRUPT;
    if (key == pc::PC_NONE) return KeyAction::NONE;
    // The event's modifiers already hold a lock key's new state, which the keyboard turns itself.
    if (!isLock(key)) setLocks(keyboard, e.keysym.mod);
    keyboard.keyDown(key, e.repeat != 0);
    if (isLock(key)) setLocks(keyboard, e.keysym.mod);
    return KeyAction::NONE;
}

}  // namespace

KeyAction feedKeyboard(pc::PcKeyboard& keyboard, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return keyDown(keyboard, event.key);
        case SDL_KEYUP: {
            const PcKey key = hidToPcScan(event.key.keysym.scancode);
            if (key != pc::PC_NONE) keyboard.keyUp(key);
            return KeyAction::NONE;
        }
        case SDL_TEXTINPUT:
            for (char32_t c : codePoints(event.text.text)) keyboard.typed(c);
            return KeyAction::NONE;
        default:
            return KeyAction::NONE;
    }
}

std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool whole = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = whole && (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        i += whole ? length : 1;
        if (whole) out.push_back(c);
    }
    return out;
}

}  // namespace quorx::window
