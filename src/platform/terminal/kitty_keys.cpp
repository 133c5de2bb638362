/*
 * Turns a parsed control sequence into a KittyKey, and that into the key code the program reads,
 * in two separate steps. Between them the input decoder uses the modifiers and the event to update
 * the shift state and drop releases, so kittyKeyCode does not look at the event. An empty code
 * means that the key gives the program nothing.
 */
#include "platform/terminal/kitty_keys.h"

namespace quorx::terminal {
namespace {

using enum pc::NamedKey;

// The keypad codes run without a gap: ten digits, eight signs from KITTY_KP_DECIMAL, ten keys from
// KITTY_KP_LEFT. The two tables below are indexed by the distance from those starts, so their
// order and length must match.
constexpr uint32_t KITTY_KP_0 = 57399;
constexpr uint32_t KITTY_KP_DECIMAL = 57409;
constexpr uint32_t KITTY_KP_LEFT = 57417;
constexpr uint32_t KITTY_KP_DELETE = 57426;
constexpr uint32_t KITTY_FIRST_FUNCTIONAL = 57344;  // the private-use block of its own keys

constexpr uint32_t CODE_BACKSPACE = 127;

// KP_DECIMAL .. KP_SEPARATOR: . / * - + Enter = ,
constexpr char KEYPAD_SIGNS[] = {'.', '/', '*', '-', '+', KEY_ENTER, '=', ','};
// KP_LEFT .. KP_DELETE.
constexpr pc::NamedKey KEYPAD_KEYS[] = {LEFT,      RIGHT, UP,  DOWN,   PAGE_UP,
                                        PAGE_DOWN, HOME,  END, INSERT, DELETE};

// Reads code:shifted:base ; modifiers:event. In 97:65;2u the event is absent and counts as 1, a
// press, and Shift gives the character 65, "A".
std::optional<KittyKey> fromCsiU(const ControlSequence& seq) {
    const int code = seq.value(0, 0, -1);
    const auto event = keyEventType(seq.value(1, 1, 1));
    if (code < 0 || !event) return std::nullopt;
    return KittyKey{.code = static_cast<uint32_t>(code),
                    .shifted = static_cast<uint32_t>(seq.value(0, 1, 0)),
                    .base = static_cast<uint32_t>(seq.value(0, 2, 0)),
                    .mods = modifiersFromParameter(seq.value(1, 0, 1)),
                    .event = *event};
}

// Here the code comes third, after 27 and the modifiers: 27;5;97~ is Ctrl+A. This form carries no
// event, so the field keeps its default.
std::optional<KittyKey> fromModifyOtherKeys(const ControlSequence& seq) {
    const int code = seq.value(2, 0, -1);
    if (code < 0) return std::nullopt;
    return KittyKey{.code = static_cast<uint32_t>(code),
                    .mods = modifiersFromParameter(seq.value(1, 0, 1))};
}

// The code must lie within KITTY_KP_0 .. KITTY_KP_DELETE, as the table indexes are not checked.
// For example, 57412 is three past KITTY_KP_DECIMAL and gives "-".
KeyCode keypadKeyCode(const KittyKey& key) {
    if (key.code >= KITTY_KP_LEFT) {
        return namedKeyCode(KEYPAD_KEYS[key.code - KITTY_KP_LEFT], key.mods);
    }
    if (key.mods.ctrl || key.mods.alt) return {};  // the PC's Alt+keypad enters characters
    if (key.code < KITTY_KP_DECIMAL) return charKey(static_cast<char>('0' + key.code - KITTY_KP_0));
    return charKey(KEYPAD_SIGNS[key.code - KITTY_KP_DECIMAL]);
}

constexpr bool isAsciiLetter(char32_t c) {
    return (c | 0x20) >= U'a' && (c | 0x20) <= U'z';
}

// Ctrl and Alt combinations go by the key's place on a US layout when its own character is
// not plain ASCII (a Cyrillic layout's Ctrl+ф is Ctrl+A).
char32_t comboChar(const KittyKey& key) {
    // A base of 0 means none was reported, and then the key's own character has to do.
    if (key.code < 0x80 || key.base == 0) return key.code;
    return key.base;
}

KeyCode textKeyCode(const KittyKey& key) {
    // Must come before the single tests, or Ctrl+Alt would pass as Alt alone.
    if (key.mods.alt && key.mods.ctrl) return {};
    if (key.mods.alt) return pc::altCharKey(comboChar(key));
    if (key.mods.ctrl) {
        if (key.code == U' ') return charKey(KEY_SPACE);
        return pc::ctrlCharKey(comboChar(key));
    }
    char32_t c = key.code;
    if (key.mods.shift && key.shifted != 0) {
        c = key.shifted;
    } else if (key.mods.shift && c >= U'a' && c <= U'z') {
        c -= U'a' - U'A';
    }
    // Applied after Shift, so the two cancel out: "a" becomes "A" and then "a" again. Only letters
    // may be flipped, since the same bit would turn "1" into a control code.
    if (key.mods.capsLock && isAsciiLetter(c)) c ^= 0x20;
    return pc::plainCharKey(c);
}

}  // namespace

std::optional<KittyKey> parseKittyKey(const ControlSequence& seq) {
    // A prefix rules out replies such as the protocol's flags report, which also ends in "u".
    if (seq.introducer != '[' || seq.prefix != 0 || seq.intermediate != 0) return std::nullopt;
    if (seq.final == 'u') return fromCsiU(seq);
    if (seq.final == '~' && seq.value(0, 0, -1) == 27 && seq.count >= 3) {
        return fromModifyOtherKeys(seq);
    }
    return std::nullopt;
}

KeyCode kittyKeyCode(const KittyKey& key) {
    // These keys go first because the range checks below would drop their codes, 127 included.
    switch (key.code) {
        case KEY_ENTER:
            return charKey(KEY_ENTER);
        case KEY_ESCAPE:
            return charKey(KEY_ESCAPE);
        case KEY_BACKSPACE:
        case CODE_BACKSPACE:
            return charKey(KEY_BACKSPACE);
        case KEY_TAB:
            return namedKeyCode(TAB, key.mods);
        default:
            break;
    }
    // Must precede the next check, whose private-use block contains the keypad codes.
    if (key.code >= KITTY_KP_0 && key.code <= KITTY_KP_DELETE) return keypadKeyCode(key);
    if (key.code >= KITTY_FIRST_FUNCTIONAL && key.code <= 0xF8FF) return {};
    if (key.code < 0x20 || key.code == 0x7F) return {};
    return textKeyCode(key);
}

}  // namespace quorx::terminal
