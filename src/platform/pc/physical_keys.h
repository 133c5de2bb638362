#pragma once
// The PC keyboard's physical keys and what the BIOS makes of them.
//
// A physical key is named by its set-1 make code, the code the PC's keyboard sends when it goes
// down; the grey keys that the keyboard sends with an E0 prefix (right Ctrl and Alt, the
// cursor block, keypad Enter and /) carry PC_EXTENDED as well.
#include <cstdint>

#include "platform/key_code.h"

namespace quorx::pc {

using PcKey = uint16_t;
constexpr PcKey PC_EXTENDED = 0x100;
constexpr PcKey PC_NONE = 0;  // a key the PC did not have

constexpr PcKey PC_ESCAPE = 0x01;
constexpr PcKey PC_DIGIT_1 = 0x02;
constexpr PcKey PC_DIGIT_0 = 0x0B;
constexpr PcKey PC_MINUS = 0x0C;
constexpr PcKey PC_EQUALS = 0x0D;
constexpr PcKey PC_BACKSPACE = 0x0E;
constexpr PcKey PC_TAB = 0x0F;
constexpr PcKey PC_Q = 0x10;
constexpr PcKey PC_ENTER = 0x1C;
constexpr PcKey PC_LEFT_CTRL = 0x1D;
constexpr PcKey PC_A = 0x1E;
constexpr PcKey PC_LEFT_SHIFT = 0x2A;
constexpr PcKey PC_Z = 0x2C;
constexpr PcKey PC_RIGHT_SHIFT = 0x36;
constexpr PcKey PC_KEYPAD_STAR = 0x37;
constexpr PcKey PC_LEFT_ALT = 0x38;
constexpr PcKey PC_SPACE = 0x39;
constexpr PcKey PC_CAPS_LOCK = 0x3A;
constexpr PcKey PC_F1 = 0x3B;
constexpr PcKey PC_F10 = 0x44;
constexpr PcKey PC_NUM_LOCK = 0x45;
constexpr PcKey PC_SCROLL_LOCK = 0x46;
constexpr PcKey PC_KEYPAD_7 = 0x47;  // the keypad runs 7 8 9 - 4 5 6 + 1 2 3 0 . to 0x53
constexpr PcKey PC_KEYPAD_MINUS = 0x4A;
constexpr PcKey PC_KEYPAD_5 = 0x4C;
constexpr PcKey PC_KEYPAD_PLUS = 0x4E;
constexpr PcKey PC_KEYPAD_DOT = 0x53;
constexpr PcKey PC_BACKSLASH_102 = 0x56;  // the extra key beside left Shift on 102-key boards
constexpr PcKey PC_F11 = 0x57;
constexpr PcKey PC_F12 = 0x58;
constexpr PcKey PC_KEYPAD_ENTER = PC_EXTENDED | 0x1C;
constexpr PcKey PC_RIGHT_CTRL = PC_EXTENDED | 0x1D;
constexpr PcKey PC_KEYPAD_SLASH = PC_EXTENDED | 0x35;
constexpr PcKey PC_PRINT_SCREEN = PC_EXTENDED | 0x37;
constexpr PcKey PC_RIGHT_ALT = PC_EXTENDED | 0x38;
constexpr PcKey PC_HOME = PC_EXTENDED | 0x47;
constexpr PcKey PC_UP = PC_EXTENDED | 0x48;
constexpr PcKey PC_PAGE_UP = PC_EXTENDED | 0x49;
constexpr PcKey PC_LEFT = PC_EXTENDED | 0x4B;
constexpr PcKey PC_RIGHT = PC_EXTENDED | 0x4D;
constexpr PcKey PC_END = PC_EXTENDED | 0x4F;
constexpr PcKey PC_DOWN = PC_EXTENDED | 0x50;
constexpr PcKey PC_PAGE_DOWN = PC_EXTENDED | 0x51;
constexpr PcKey PC_INSERT = PC_EXTENDED | 0x52;
constexpr PcKey PC_DELETE = PC_EXTENDED | 0x53;
constexpr PcKey PC_LEFT_WINDOWS = PC_EXTENDED | 0x5B;
constexpr PcKey PC_RIGHT_WINDOWS = PC_EXTENDED | 0x5C;
constexpr PcKey PC_MENU = PC_EXTENDED | 0x5D;
constexpr int PC_KEY_COUNT = 0x200;

// The shift-state bit a key holds down (SHIFT_BIT_* of key_code.h), or 0 for other keys.
uint8_t shiftBitOf(PcKey key);

// Whether the key types a character of the keyboard's layout when neither Ctrl nor Alt is held:
// letters, digits, punctuation (not Space, and not the keypad, whose characters are fixed).
bool isLayoutKey(PcKey key);
// The character a US keyboard types with the key (Shift and Caps Lock applied, Caps Lock to
// letters only), or 0 when the key is not a layout key.
char usCharacter(PcKey key, bool shift, bool capsLock);

// The key the BIOS puts in the type-ahead buffer for a key going down with the shift bits held
// (Alt before Ctrl before Shift, as the BIOS checks them), or "" when it gives none. Layout keys
// come out as on a US keyboard; a front end that knows the typed character uses plainCharKey
// (platform/pc/bios_keys.h) instead.
KeyCode biosKey(PcKey key, uint8_t shiftBits, bool capsLock, bool numLock);

}  // namespace quorx::pc
