/*
 * Turns a physical key, with the shift bits and lock states, into the key code a PC program would
 * read, for a US layout. biosKey sorts the key into main block, function, keypad, grey cursor or
 * editing keys, and a helper for each group picks the code; an empty code means the press types
 * nothing. Nothing is remembered between calls, so the caller must pass the current shift and lock
 * state each time.
 */
#include "platform/pc/physical_keys.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/pc/bios_keys.h"

namespace quorx::pc {
namespace {

using namespace std::string_view_literals;

// The US characters of the main block by make code, without and with Shift ('\0': none).
constexpr std::string_view US_PLAIN =
    "\0\0"
    "1234567890-=\0\0"
    "qwertyuiop[]\0\0"
    "asdfghjkl;'`\0\\"
    "zxcvbnm,./"sv;
// Must match US_PLAIN position for position, since usCharacter checks a key against that table
// alone and then indexes either one. The sv suffix keeps the embedded '\0' entries, which would
// otherwise end the string.
constexpr std::string_view US_SHIFTED =
    "\0\0"
    "!@#$%^&*()_+\0\0"
    "QWERTYUIOP{}\0\0"
    "ASDFGHJKL:\"~\0|"
    "ZXCVBNM<>?"sv;

// The cursor keys by make code 0x47 .. 0x53 (Home, Up, PgUp, -, Left, 5, Right, +, End, Down,
// PgDn, Ins, Del); none where the key has no cursor meaning.
constexpr std::array<std::optional<NamedKey>, 13> CURSOR_KEYS = {
    NamedKey::HOME,      NamedKey::UP,     NamedKey::PAGE_UP, std::nullopt,  NamedKey::LEFT,
    std::nullopt,        NamedKey::RIGHT,  std::nullopt,      NamedKey::END, NamedKey::DOWN,
    NamedKey::PAGE_DOWN, NamedKey::INSERT, NamedKey::DELETE,
};
// Same 13 places as CURSOR_KEYS, counted from PC_KEYPAD_7.
constexpr std::string_view KEYPAD_CHARACTERS = "789-456+1230.";

constexpr bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// F1 .. F12 by their place from F1.
NamedKey functionKey(int n) {
    // Relies on NamedKey listing F1 to F12 consecutively.
    return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n);
}

// Only the low byte picks the entry, so grey and keypad keys share the table: 0x4B gives place 4,
// Left. The low byte must lie in 0x47 .. 0x53, which biosKey's range tests ensure.
KeyCode cursorKey(PcKey key, uint8_t shiftBits, bool grey) {
    const std::optional<NamedKey> named = CURSOR_KEYS[(key & 0xFF) - 0x47];
    if (!named) return {};
    // Alt with the keypad's digits is the PC's way of typing a code, not a key.
    if ((shiftBits & SHIFT_BIT_ALT) && !grey) return {};
    return biosNamedKey(*named, shiftBits);
}

KeyCode keypadKey(PcKey key, uint8_t shiftBits, bool numLock) {
    const char c = KEYPAD_CHARACTERS[key - PC_KEYPAD_7];
    if (c == '-' || c == '+') return charKey(c);
    // Shift turns Num Lock round for the keypad, as on the PC.
    const bool shift = (shiftBits & (SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT)) != 0;
    // With Num Lock on, 7 types '7' and Shift+7 is Home; with it off, the reverse.
    const bool digits = numLock != shift;
    if (digits && !(shiftBits & (SHIFT_BIT_ALT | SHIFT_BIT_CTRL))) return charKey(c);
    return cursorKey(key, shiftBits, false);
}

KeyCode controlKey(char plain, PcKey key) {
    const KeyCode code = ctrlCharKey(static_cast<unsigned char>(plain));
    if (!code.empty()) return code;
    return key == PC_SPACE ? charKey(' ') : KeyCode{};
}

KeyCode altKey(char plain, PcKey key) {
    const KeyCode code = altCharKey(static_cast<unsigned char>(plain));
    if (!code.empty()) return code;
    return key == PC_SPACE ? charKey(' ') : KeyCode{};
}

// Alt is tested before Ctrl, so both together count as Alt. Either looks up the unshifted
// character, so Shift and Caps Lock make no difference there.
KeyCode mainBlockKey(PcKey key, uint8_t shiftBits, bool capsLock) {
    const char plain = usCharacter(key, false, false);
    if (shiftBits & SHIFT_BIT_ALT) return altKey(plain, key);
    if (shiftBits & SHIFT_BIT_CTRL) return controlKey(plain, key);
    // Space is not in the character tables; without this it would come out as no key.
    if (key == PC_SPACE) return charKey(' ');
    const char c =
        usCharacter(key, (shiftBits & (SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT)) != 0, capsLock);
    return c ? charKey(c) : KeyCode{};
}

KeyCode editingKey(PcKey key, uint8_t shiftBits) {
    const bool alt = shiftBits & SHIFT_BIT_ALT, ctrl = shiftBits & SHIFT_BIT_CTRL;
    switch (key) {
        case PC_ESCAPE:
            return charKey(KEY_ESCAPE);
        case PC_BACKSPACE:
            return alt ? extendedKey(14) : charKey(ctrl ? 127 : KEY_BACKSPACE);
        case PC_TAB:
            return biosNamedKey(NamedKey::TAB, shiftBits);
        case PC_ENTER:
        case PC_KEYPAD_ENTER:
            if (alt) return extendedKey(key == PC_ENTER ? 28 : 166);
            return charKey(ctrl ? 10 : KEY_ENTER);
        case PC_KEYPAD_SLASH:
            return charKey('/');
        case PC_KEYPAD_STAR:
            return charKey('*');
        default:
            return {};
    }
}

}  // namespace

uint8_t shiftBitOf(PcKey key) {
    switch (key) {
        case PC_RIGHT_SHIFT:
            return SHIFT_BIT_RIGHT;
        case PC_LEFT_SHIFT:
            return SHIFT_BIT_LEFT;
        case PC_LEFT_CTRL:
        case PC_RIGHT_CTRL:
            return SHIFT_BIT_CTRL;
        case PC_LEFT_ALT:
        case PC_RIGHT_ALT:
            return SHIFT_BIT_ALT;
        default:
            return 0;
    }
}

// The size test must come first: codes past the table's end would index outside it.
bool isLayoutKey(PcKey key) {
    return (key < US_PLAIN.size() && US_PLAIN[key] != '\0') || key == PC_BACKSLASH_102;
}

char usCharacter(PcKey key, bool shift, bool capsLock) {
    if (!isLayoutKey(key)) return '\0';
    if (key == PC_BACKSLASH_102) return shift ? '|' : '\\';  // as the 102-key US board has it
    const char plain = US_PLAIN[key];
    // Caps Lock affects letters only, and Shift undoes it: with both, 'a' stays 'a', while 1 gives
    // '!'.
    const bool upper = isLetter(plain) ? shift != capsLock : shift;
    return upper ? US_SHIFTED[key] : plain;
}

KeyCode biosKey(PcKey key, uint8_t shiftBits, bool capsLock, bool numLock) {
    if (key == PC_SPACE || isLayoutKey(key)) return mainBlockKey(key, shiftBits, capsLock);
    if (key >= PC_F1 && key <= PC_F10) return biosNamedKey(functionKey(key - PC_F1), shiftBits);
    // F11 does not follow F10 in PcKey as it does in NamedKey, hence the separate range: F11 is
    // place 10, F12 place 11.
    if (key == PC_F11 || key == PC_F12)
        return biosNamedKey(functionKey(key - PC_F11 + 10), shiftBits);
    if (key >= PC_KEYPAD_7 && key <= PC_KEYPAD_DOT) return keypadKey(key, shiftBits, numLock);
    if (key >= PC_HOME && key <= PC_DELETE) return cursorKey(key, shiftBits, true);
    return editingKey(key, shiftBits);
}

}  // namespace quorx::pc
