/*
 * Turns named keys and characters, with their modifiers, into the key codes that a PC program
 * reads. Two tables hold scan codes; the functions look a key up there or compute its code from
 * the character. The answer is a character key, an extended key made from a scan code, or an empty
 * KeyCode where the combination gives none.
 */
#include "platform/pc/bios_keys.h"

#include <array>

#include "platform/cp437.h"

namespace quorx::pc {
namespace {

// Scan codes alone, with Shift, with Ctrl, with Alt; 0 alone means "the character 9" (Tab).
struct ScanRow {
    uint8_t alone, shift, ctrl, alt;
};

// Indexed by the value of NamedKey, so the rows must keep the enum's order; a row out of place
// would give one key another's codes.
constexpr std::array<ScanRow, 23> SCAN_ROWS = {{
    {72, 72, 141, 152},  // Up
    {80, 80, 145, 160},  // Down
    {75, 75, 115, 155},  // Left
    {77, 77, 116, 157},  // Right
    {71, 71, 119, 151},  // Home
    {79, 79, 117, 159},  // End
    {73, 73, 132, 153},  // PgUp
    {81, 81, 118, 161},  // PgDn
    {82, 82, 146, 162},  // Ins
    {83, 83, 147, 163},  // Del
    {0, 15, 148, 165},   // Tab
    {59, 84, 94, 104},    {60, 85, 95, 105},    {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},    {64, 89, 99, 109},    {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112},   {68, 93, 103, 113},    // F1 .. F10
    {133, 135, 137, 139}, {134, 136, 138, 140},  // F11, F12
}};

// Alt codes of the letters a .. z.
constexpr std::array<uint8_t, 26> ALT_LETTERS = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};

constexpr bool isLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
constexpr bool isUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
// Changes A to Z only: an accented capital comes back as it was and then fails isLower().
constexpr char32_t toLower(char32_t c) {
    return isUpper(c) ? c + (U'a' - U'A') : c;
}

}  // namespace

KeyCode biosNamedKey(NamedKey key, uint8_t shiftBits) {
    const ScanRow& row = SCAN_ROWS[static_cast<std::size_t>(key)];
    if (shiftBits & SHIFT_BIT_ALT) return extendedKey(row.alt);
    if (shiftBits & SHIFT_BIT_CTRL) return extendedKey(row.ctrl);
    if (shiftBits & (SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT)) return extendedKey(row.shift);
    if (row.alone == 0) return charKey(KEY_TAB);
    return extendedKey(row.alone);
}

KeyCode altCharKey(char32_t c) {
    const char32_t lower = toLower(c);
    // For 'Q' the index is 16, and entry 16 holds code 16.
    if (isLower(lower)) return extendedKey(ALT_LETTERS[lower - U'a']);
    // '1' gives 120 and '9' gives 128; '0' follows at 129, as it stands after 9 on the keyboard.
    if (c >= U'1' && c <= U'9') return extendedKey(static_cast<uint8_t>(120 + (c - U'1')));
    if (c == U'0') return extendedKey(129);
    if (c == U'-') return extendedKey(130);
    if (c == U'=') return extendedKey(131);
    if (c == U'\t') return biosNamedKey(NamedKey::TAB, SHIFT_BIT_ALT);
    return {};
}

KeyCode ctrlCharKey(char32_t c) {
    const char32_t lower = toLower(c);
    // 'C' and 'c' both give character 3.
    if (isLower(lower)) return charKey(static_cast<char>(lower - U'a' + 1));
    switch (c) {
        case U'[':
            return charKey(27);
        case U'\\':
            return charKey(28);
        case U']':
            return charKey(29);
        case U'6':
        // The two characters of one US key give the same code, whether or not Shift was held.
        case U'^':
            return charKey(30);
        case U'-':
        case U'_':
            return charKey(31);
        case U'2':
        case U'@':
            return extendedKey(3);
        default:
            return {};
    }
}

KeyCode plainCharKey(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return charKey(static_cast<char>(c));
    if (c < 0x80) return {};
    const auto byte = unicodeToCp437(c);
    // Code page 437 has glyphs below 0x80 too: a smiling face is byte 1, which would otherwise
    // pass for Ctrl+A.
    if (!byte || *byte < 0x80) return {};
    return charKey(static_cast<char>(*byte));
}

}  // namespace quorx::pc
