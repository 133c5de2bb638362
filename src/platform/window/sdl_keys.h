#pragma once
// SDL's keyboard events to the PC keyboard. SDL reports keys by USB HID usage and the typed
// text in events of its own that follow the key-down (text input is on), as SDL advises for a
// program that wants both the physical keys and what the layout types. Everything comes from
// the events themselves: the shift state from the keys going down and up, the locks from the
// event's modifiers.
#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/pc/pc_input.h"

namespace quorx::window {

// What a key event asks of the window itself.
enum class KeyAction {
    NONE,                // the event went to the keyboard (or was nothing to it)
    TOGGLE_FULL_SCREEN,  // Alt+Enter
    INTERRUPT,           // Ctrl+C: the program ends as Ctrl+C ends it in a terminal
};

// Passes one SDL_KEYDOWN, SDL_KEYUP or SDL_TEXTINPUT event on; other events are nothing to it.
// Alt+Enter and Ctrl+C are the window's and never reach the type-ahead buffer.
KeyAction feedKeyboard(pc::PcInput& input, const SDL_Event& event);

}  // namespace quorx::window
