/*
 * Gives each pad its player's eight keys.
 */
#include "ui/gamepad_bindings.h"

namespace quorx {

void bindGamepads(Program& p) {
    for (int pad = 1; pad <= GAMEPADS; ++pad) {
        GamepadKeys keys;
        // Bindings count from 1: pad 2 with i = 4 reads entry 13.
        for (int i = 0; i < 8; ++i) keys[i] = p.settings.keyBindings[(pad - 1) * 8 + i + 1];
        p.machine.bindGamepad(pad, keys);
    }
}

}  // namespace quorx
