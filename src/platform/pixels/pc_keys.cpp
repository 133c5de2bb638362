/*
 * Turns a PC key going down, with the shift bits and lock states, into the key code a program
 * reads. biosKey sorts the key into a group (main block, function, keypad, grey cursor, editing)
 * and hands it to that group's helper, which returns an empty KeyCode when the combination gives
 * nothing. The helpers look keys up in constant tables indexed by make code, so the range tests in
 * biosKey are what keep those indexes in bounds. typedKey is a separate way in, for a front end
 * that already has the typed character.
 */
#include "platform/pixels/pc_keys.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace quorx::pixels {
namespace {

using namespace std::string_view_literals;

// The US characters of the main block by make code, without and with Shift ('\0': none).
constexpr std::string_view US_PLAIN =
    "\0\0"
    "1234567890-=\0\0"
    "qwertyuiop[]\0\0"
    "asdfghjkl;'`\0\\"
    "zxcvbnm,./"sv;
// Must match US_PLAIN position for position, since usCharacter uses one make code for both: 0x10
// is 2 + 14 characters in, at q and Q. The sv suffix keeps the embedded zeros in the length. The
// rows must stay separate literals, as \0 directly followed by a digit would be read as one longer
// octal escape.
constexpr std::string_view US_SHIFTED =
    "\0\0"
    "!@#$%^&*()_+\0\0"
    "QWERTYUIOP{}\0\0"
    "ASDFGHJKL:\"~\0|"
    "ZXCVBNM<>?"sv;

// Scan codes alone (and with Shift), with Ctrl, with Alt, of the cursor keys.
struct CursorRow {
    uint8_t alone, ctrl, alt;
};
// By make code 0x47 .. 0x53 (Home, Up, PgUp, -, Left, 5, Right, +, End, Down, PgDn, Ins, Del);
// 0 where the key has no cursor meaning.
constexpr std::array<CursorRow, 13> CURSOR_ROWS = {{
    {71, 119, 151},
    {72, 141, 152},
    {73, 132, 153},
    {0, 0, 0},
    {75, 115, 155},
    {0, 0, 0},
    {77, 116, 157},
    {0, 0, 0},
    {79, 117, 159},
    {80, 145, 160},
    {81, 118, 161},
    {82, 146, 162},
    {83, 147, 163},
}};
// Indexed by make code less 0x47, so 0x53 lands on the final dot.
constexpr std::string_view KEYPAD_CHARACTERS = "789-456+1230.";

// Knows lower case only; callers pass the unshifted character.
constexpr bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Alt wins over Ctrl and Ctrl over Shift. F12 has the plain code 134, so it gives 136 with Shift,
// 138 with Ctrl and 140 with Alt.
KeyCode functionKey(uint8_t alone, uint8_t shiftBits) {
    // F1-F10 step by 25, 35 and 45 from their plain codes; F11 and F12 by 2, 4 and 6.
    struct Offsets {
        uint8_t shift, ctrl, alt;
    };
    // 133 is F11's plain code, which is how the two groups are told apart.
    const Offsets o = alone >= 133 ? Offsets{2, 4, 6} : Offsets{25, 35, 45};
    if (shiftBits & SHIFT_BIT_ALT) return extendedKey(static_cast<uint8_t>(alone + o.alt));
    if (shiftBits & SHIFT_BIT_CTRL) return extendedKey(static_cast<uint8_t>(alone + o.ctrl));
    if (shiftBits & (SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT))
        return extendedKey(static_cast<uint8_t>(alone + o.shift));
    return extendedKey(alone);
}

KeyCode cursorKey(PcKey key, uint8_t shiftBits, bool grey) {
    // The mask drops PC_EXTENDED, so a grey key shares the row of its keypad twin: PC_UP, 0x148,
    // becomes 0x48 and then row 1. The low byte must lie in 0x47 to 0x53.
    const CursorRow& row = CURSOR_ROWS[(key & 0xFF) - 0x47];
    // Keypad 5 ends here when it is not typing a digit, as do the unused codes between the grey
    // keys.
    if (row.alone == 0) return {};
    if (shiftBits & SHIFT_BIT_ALT) {
        // Alt with the keypad's digits is the PC's way of typing a code, not a key.
        return grey ? extendedKey(row.alt) : KeyCode{};
    }
    if (shiftBits & SHIFT_BIT_CTRL) return extendedKey(row.ctrl);
    return extendedKey(row.alone);
}

KeyCode keypadKey(PcKey key, uint8_t shiftBits, bool numLock) {
    const char c = KEYPAD_CHARACTERS[key - PC_KEYPAD_7];
    // Returned before the shift bits are looked at, so neither Num Lock, Ctrl nor Alt changes
    // these two.
    if (c == '-' || c == '+') return charKey(c);
    // Shift turns Num Lock round for the keypad, as on the PC.
    const bool shift = (shiftBits & (SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT)) != 0;
    // Num Lock on without Shift, or off with Shift, types digits; the other two pairings move the
    // cursor.
    const bool digits = numLock != shift;
    // Ctrl and Alt go to the cursor table even when digits are on: Ctrl with keypad 7 gives 119,
    // and Alt gives nothing.
    if (digits && !(shiftBits & (SHIFT_BIT_ALT | SHIFT_BIT_CTRL))) return charKey(c);
    return cursorKey(key, shiftBits, false);
}

KeyCode controlKey(char plain, PcKey key) {
    // Letters map to 1 to 26, so c gives 3.
    if (isLetter(plain)) return charKey(static_cast<char>(plain - 'a' + 1));
    // These are the unshifted characters, so Ctrl with the 6 key gives 30 whether or not Shift is
    // held too.
    switch (plain) {
        case '[':
            return charKey(27);
        case '\\':
            return charKey(28);
        case ']':
            return charKey(29);
        case '6':
            return charKey(30);
        case '-':
            return charKey(31);
        case '2':
            return extendedKey(3);
        default:
            // Space is not a layout key, so its plain character is zero and it has to be
            // recognised by its make code.
            return key == PC_SPACE ? charKey(' ') : KeyCode{};
    }
}

KeyCode altKey(char plain, PcKey key) {
    // The Alt codes of the letters are their make codes; the digit row runs from 120.
    if (isLetter(plain)) return extendedKey(static_cast<uint8_t>(key));
    // The row runs 1 to 9, 0, minus, equals: 1 gives 120, 0 gives 129 and equals gives 131.
    if (key >= PC_DIGIT_1 && key <= PC_EQUALS)
        return extendedKey(static_cast<uint8_t>(key - PC_DIGIT_1 + 120));
    return key == PC_SPACE ? charKey(' ') : KeyCode{};
}

KeyCode mainBlockKey(PcKey key, uint8_t shiftBits, bool capsLock) {
    // Taken without Shift or Caps Lock, so that neither affects what Ctrl and Alt combinations
    // give.
    const char plain = usCharacter(key, false, false);
    if (shiftBits & SHIFT_BIT_ALT) return altKey(plain, key);
    if (shiftBits & SHIFT_BIT_CTRL) return controlKey(plain, key);
    if (key == PC_SPACE) return charKey(' ');
    const char c =
        usCharacter(key, (shiftBits & (SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT)) != 0, capsLock);
    return c ? charKey(c) : KeyCode{};
}

// Takes whatever the other groups in biosKey left over. Keys that put nothing in the buffer, such
// as the shift and lock keys, fall to the empty default. Shift matters only to Tab.
KeyCode editingKey(PcKey key, uint8_t shiftBits) {
    const bool alt = shiftBits & SHIFT_BIT_ALT, ctrl = shiftBits & SHIFT_BIT_CTRL;
    const bool shift = shiftBits & (SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT);
    switch (key) {
        case PC_ESCAPE:
            return charKey(KEY_ESCAPE);
        case PC_BACKSPACE:
            return alt ? extendedKey(14) : charKey(ctrl ? 127 : KEY_BACKSPACE);
        case PC_TAB:
            if (alt) return extendedKey(165);
            if (ctrl) return extendedKey(148);
            return shift ? extendedKey(15) : charKey(KEY_TAB);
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

// Left and right Ctrl share one bit, as do the two Alts, while each Shift has its own.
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

bool isLayoutKey(PcKey key) {
    // The size test also turns away Space and every extended key; the 102-key board's extra key
    // lies past the table's end and is named separately.
    return (key < US_PLAIN.size() && US_PLAIN[key] != '\0') || key == PC_BACKSLASH_102;
}

char usCharacter(PcKey key, bool shift, bool capsLock) {
    if (!isLayoutKey(key)) return '\0';
    if (key == PC_BACKSLASH_102) return shift ? '|' : '\\';  // as the 102-key US board has it
    const char plain = US_PLAIN[key];
    // For letters Shift undoes Caps Lock, so both together type lower case; the digit 1 becomes an
    // exclamation mark with Shift alone.
    const bool upper = isLetter(plain) ? shift != capsLock : shift;
    return upper ? US_SHIFTED[key] : plain;
}

KeyCode biosKey(PcKey key, uint8_t shiftBits, bool capsLock, bool numLock) {
    if (key == PC_SPACE || isLayoutKey(key)) return mainBlockKey(key, shiftBits, capsLock);
    if (key >= PC_F1 && key <= PC_F10)
        return functionKey(static_cast<uint8_t>(SCAN_F1 + (key - PC_F1)), shiftBits);
    // The make codes of F11 and F12 do not follow on from F10, and neither do their key codes, so
    // they are counted from their own base.
    if (key == PC_F11 || key == PC_F12)
        return functionKey(static_cast<uint8_t>(133 + (key - PC_F11)), shiftBits);
    if (key >= PC_KEYPAD_7 && key <= PC_KEYPAD_DOT) return keypadKey(key, shiftBits, numLock);
    if (key >= PC_HOME && key <= PC_DELETE) return cursorKey(key, shiftBits, true);
    return editingKey(key, shiftBits);
}

// Printable ASCII passes unchanged, while control characters from 0x7F to 0x9F give nothing. The
// rest goes through code page 437: U+00E9 becomes byte 0x82.
KeyCode typedKey(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return charKey(static_cast<char>(c));
    if (c < 0xA0) return {};
    const auto byte = unicodeToCp437(c);
    // A byte below 0x80 would be indistinguishable from ASCII or a control code, so it is refused
    // like a character with no match.
    if (!byte || *byte < 0x80) return {};
    return charKey(static_cast<char>(*byte));
}

}  // namespace quorx::pixels
