/*
 * Decodes a terminal's modifier parameter into flags, then packs such flags into BIOS shift bits
 * to look up a named key's code.
 */
#include "platform/terminal/terminal_keys.h"

namespace quorx::terminal {
namespace {

constexpr int MOD_SHIFT = 1;
constexpr int MOD_ALT = 2;
constexpr int MOD_CTRL = 4;
constexpr int MOD_CAPS_LOCK = 64;

}  // namespace

Modifiers modifiersFromParameter(int value) {
    // Zero or negative counts as no modifiers; 6 gives bits 5, Shift and Ctrl.
    const int bits = value > 0 ? value - 1 : 0;
    return Modifiers{.shift = (bits & MOD_SHIFT) != 0,
                     .alt = (bits & MOD_ALT) != 0,
                     .ctrl = (bits & MOD_CTRL) != 0,
                     .capsLock = (bits & MOD_CAPS_LOCK) != 0};
}

KeyCode namedKeyCode(pc::NamedKey key, Modifiers mods) {
    // Caps Lock is dropped here.
    uint8_t shiftBits = 0;
    if (mods.shift) shiftBits |= SHIFT_BIT_LEFT;
    if (mods.ctrl) shiftBits |= SHIFT_BIT_CTRL;
    if (mods.alt) shiftBits |= SHIFT_BIT_ALT;
    return pc::biosNamedKey(key, shiftBits);
}

bool hasClassicAltCode(pc::NamedKey key) {
    // Relies on F1 to F10 being consecutive in the enum.
    return key >= pc::NamedKey::F1 && key <= pc::NamedKey::F10;
}

}  // namespace quorx::terminal
