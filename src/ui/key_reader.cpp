/*
 * Adds held shift keys to the console's key poll and builds on it a wait that a mouse click can
 * also end.
 */
#include "ui/key_reader.h"

namespace quorx {

KeyCode readKey(TextConsole& console) {
    KeyCode key = console.pollKey();
    if (!key.empty()) return key;
    const uint8_t held = console.shiftState();
    for (int i = 0; i <= 3; ++i)
        if (held & (1 << i)) return shiftKey(i);
    return {};
}

void waitKeyOrClick(TextConsole& console, MouseDriver& mouse, MouseState& state) {
    bool released = false;
    bool clicked = false;
    KeyCode key;
    do {
        if (state.present != 0) {
            int16_t buttons = 0, x = 0, y = 0;
            readMouse(mouse, buttons, x, y);
            if (!released) {
                if (buttons == 0) released = true;
            } else {
                if (buttons != 0) clicked = true;
                // Set on every read after the one that saw the release, clicked or not, so a key
                // that ends the wait can leave them set too.
                state.leftLatch = 1;
                state.rightLatch = 1;
            }
        }
        key = readKey(console);
    } while (key.empty() && !clicked);
}

}  // namespace quorx
