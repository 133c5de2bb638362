#pragma once
// The key reader that also reports Shift, Ctrl and Alt held alone, and the pause after the
// round-over and winner windows.
#include "platform/key_code.h"
#include "services/mouse_driver.h"
#include "services/text_console.h"

namespace quorx {

// The oldest typed key; else, while a shift key is held, NUL NUL and the lowest held shift
// index (right Shift, left Shift, Ctrl, Alt); else "". Never waits.
KeyCode readKey(TextConsole& console);

// Waits for a key or a click and drops it. A button held when the wait starts must be released
// and pressed again; once the release is seen both latches are set, so the click is not taken
// again by the next mouse reader.
void waitKeyOrClick(TextConsole& console, MouseDriver& mouse, MouseState& state);

}  // namespace quorx
