#pragma once
// The PC's codes for keys that terminals name: scan codes with Shift, Ctrl and Alt, the Alt
// codes of letters and digits, and the characters of Ctrl combinations.
#include <cstdint>

#include "platform/key_code.h"

namespace quorx::terminal {

enum class NamedKey {
    UP,
    DOWN,
    LEFT,
    RIGHT,
    HOME,
    END,
    PAGE_UP,
    PAGE_DOWN,
    INSERT,
    DELETE,
    TAB,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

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
KeyCode namedKeyCode(NamedKey key, Modifiers mods);

// Whether the PC's ordinary keyboard read gave the key an Alt code: F1-F10 only. Alt with a
// keypad key composed a character code instead; the other Alt codes came with the enhanced
// keyboard's own grey keys.
bool hasClassicAltCode(NamedKey key);

// Alt with a character: letters (either case), digits, '-', '=' and Tab have codes; anything
// else gives "" (the PC has no code for it).
KeyCode altCharKey(char32_t c);
// Ctrl with a character: letters 1-26, [ \ ] 27-29, 6 and - 30 and 31, 2 and @ NUL 3; else "".
KeyCode ctrlCharKey(char32_t c);
// A typed character: printable ASCII as itself, other text as its CP437 byte where it has one,
// "" for anything else (control glyphs included, so they never pose as Ctrl keys).
KeyCode plainCharKey(char32_t c);

}  // namespace quorx::terminal
