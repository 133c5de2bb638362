#pragma once
// What the PC's BIOS puts in the type-ahead buffer for keys with Shift, Ctrl and Alt: the scan
// codes of the cursor block, Tab and the function keys, the Alt codes of letters and digits,
// and the characters of Ctrl combinations. Every backend's keyboard takes them from here.
#include <cstdint>

#include "platform/key_code.h"

namespace quorx::pc {

// The keys that the BIOS reports by scan code (Tab alone by its character).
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

// The key with the shift-state bits held (SHIFT_BIT_*; either Shift is Shift). With several,
// Alt wins over Ctrl and Ctrl over Shift, as in the BIOS keyboard handler.
KeyCode biosNamedKey(NamedKey key, uint8_t shiftBits);

// Alt with a character: letters (either case), digits, '-', '=' and Tab have codes; anything
// else gives "" (the PC has no code for it).
KeyCode altCharKey(char32_t c);
// Ctrl with a character: letters 1-26, [ \ ] 27-29, 6 and - 30 and 31, 2 and @ NUL 3; else "".
KeyCode ctrlCharKey(char32_t c);
// A typed character: printable ASCII as itself, other text as its CP437 byte where it has one,
// "" for anything else (control characters and glyphs included, so they never pose as keys).
KeyCode plainCharKey(char32_t c);

}  // namespace quorx::pc
