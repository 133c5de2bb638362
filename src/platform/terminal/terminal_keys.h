#pragma once
// The PC's codes for keys that terminals name, with the modifiers that terminals report: the
// BIOS's tables (platform/pc/bios_keys.h) over xterm's and kitty's modifier parameter.
#include <cstdint>

#include "platform/key_code.h"
#include "platform/pc/bios_keys.h"

namespace quorx::terminal {

struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
    bool capsLock = false;
};

// The modifier parameter of xterm and kitty sequences: 1 + bits (1 Shift, 2 Alt, 4 Ctrl,
// 64 Caps Lock); Super, Hyper, Meta and Num Lock are not keys the PC had and are ignored.
Modifiers modifiersFromParameter(int value);

// The key with its modifiers as the PC reports it. With several modifiers Alt wins over Ctrl
// and Ctrl over Shift, as in the BIOS keyboard handler.
KeyCode namedKeyCode(pc::NamedKey key, Modifiers mods);

// Whether the PC's ordinary keyboard read gave the key an Alt code: F1-F10 only. Alt with a
// keypad key composed a character code instead; the other Alt codes came with the enhanced
// keyboard's own grey keys.
bool hasClassicAltCode(pc::NamedKey key);

}  // namespace quorx::terminal
