/*
 * Turns a parsed CSI or SS3 sequence into a PC key with its modifiers and event type.
 * decodeSequenceKey picks the path by the final character: tilde-like finals look up a number in
 * two tables, the others are matched by letter. Both paths collect the modifiers first and end in
 * namedKey for named keys, which settles what an ESC before the sequence meant. An empty result
 * means the sequence is no key known here, while an empty key code means a known key without a PC
 * code.
 */
#include "platform/terminal/legacy_keys.h"

#include <array>
#include <cstddef>

namespace quorx::terminal {
namespace {

using enum pc::NamedKey;

struct NumberedKey {
    int number;
    pc::NamedKey key;
};

// CSI n ~ (and rxvt's CSI n $ / ^ / @): VT220 and xterm numbers; rxvt's 7 and 8 too.
constexpr std::array<NumberedKey, 20> TILDE_KEYS = {{
    {1, HOME}, {2, INSERT}, {3, DELETE}, {4, END},  {5, PAGE_UP}, {6, PAGE_DOWN}, {7, HOME},
    {8, END},  {11, F1},    {12, F2},    {13, F3},  {14, F4},     {15, F5},       {17, F6},
    {18, F7},  {19, F8},    {20, F9},    {21, F10}, {23, F11},    {24, F12},
}};

// The Linux console and rxvt send Shift+F3 .. Shift+F10 as the VT220's F13 .. F20.
constexpr std::array<NumberedKey, 8> SHIFTED_TILDE_KEYS = {{
    {25, F3},
    {26, F4},
    {28, F5},
    {29, F6},
    {31, F7},
    {32, F8},
    {33, F9},
    {34, F10},
}};

// A linear search; a number that is in no entry, such as the -1 that stands for a missing
// parameter, gives nullopt.
template <std::size_t N>
std::optional<pc::NamedKey> numberedKey(const std::array<NumberedKey, N>& table, int n) {
    for (const NumberedKey& entry : table)
        if (entry.number == n) return entry.key;
    return std::nullopt;
}

// Takes no account of the introducer, so CSI P and SS3 P are both F1. R also ends a cursor
// position report; letterSequence sifts those out by their first parameter before it asks here.
std::optional<pc::NamedKey> letterKey(char final) {
    switch (final) {
        case 'A':
            return UP;
        case 'B':
            return DOWN;
        case 'C':
            return RIGHT;
        case 'D':
            return LEFT;
        case 'H':
            return HOME;
        case 'F':
            return END;
        case 'P':
            return F1;
        case 'Q':
            return F2;
        case 'R':
            return F3;
        case 'S':
            return F4;
        case 'Z':
            return TAB;  // back-tab: Shift+Tab
        default:
            return std::nullopt;
    }
}

// rxvt: CSI a..d are Shift+arrows, SS3 a..d Ctrl+arrows.
std::optional<pc::NamedKey> rxvtArrow(char final) {
    switch (final) {
        case 'a':
            return UP;
        case 'b':
            return DOWN;
        case 'c':
            return RIGHT;
        case 'd':
            return LEFT;
        default:
            return std::nullopt;
    }
}

// The keypad in application mode (SS3 forms): the characters it types.
std::optional<char> keypadChar(char final) {
    // The ten letters p to y stand for 0 to 9 in order: r is '0' + 2, so '2'.
    if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
    switch (final) {
        case 'M':
            return KEY_ENTER;
        case 'j':
            return '*';
        case 'k':
            return '+';
        case 'l':
            return ',';
        case 'm':
            return '-';
        case 'n':
            return '.';
        case 'o':
            return '/';
        case 'X':
            return '=';
        default:
            return std::nullopt;
    }
}

// Builds the result for a named key, or nullopt for an unknown event type. An ESC before the
// sequence goes one of two ways, never both: with F10, which had an Alt code, it sets mods.alt;
// with Up it sets escapeFirst and leaves Alt as the parameter had it.
std::optional<SequenceKey> namedKey(pc::NamedKey key, Modifiers mods, int eventValue,
                                    bool escBefore) {
    const auto event = keyEventType(eventValue);
    if (!event) return std::nullopt;
    const bool escapeFirst = escBefore && !hasClassicAltCode(key);
    // Must come before namedKeyCode, which picks the code by these modifiers.
    mods.alt = mods.alt || (escBefore && !escapeFirst);
    return SequenceKey{namedKeyCode(key, mods), *event, mods, escapeFirst};
}

// Reads the key's number from the first parameter and the modifiers from the second. The finals $,
// ^ and @ add theirs to whatever the parameter gave, so CSI 5 ^ is Ctrl+PgUp just as CSI 5;5 ~ is.
std::optional<SequenceKey> tildeSequence(const ControlSequence& seq, bool alt) {
    const int n = seq.value(0, 0, -1);
    Modifiers mods = modifiersFromParameter(seq.value(1, 0, 1));
    switch (seq.final) {
        case '$':
            mods.shift = true;
            break;
        case '^':
            mods.ctrl = true;
            break;
        case '@':
            mods.ctrl = mods.shift = true;
            break;
        default:
            break;
    }
    if (const auto key = numberedKey(TILDE_KEYS, n))
        return namedKey(*key, mods, seq.value(1, 1, 1), alt);
    if (const auto key = numberedKey(SHIFTED_TILDE_KEYS, n)) {
        // The number itself says Shift here: CSI 25 ~ is Shift+F3, and CSI 25 ^ is Ctrl+Shift+F3.
        mods.shift = true;
        return namedKey(*key, mods, seq.value(1, 1, 1), alt);
    }
    return std::nullopt;
}

// CSI 1;m A and the older CSI m A / SS3 m A, where a lone parameter is the modifier.
int letterModifierParameter(const ControlSequence& seq) {
    // CSI 1;5 A and CSI 5 A both yield 5, Ctrl; with no parameter at all the result is 1, no
    // modifier.
    if (seq.count >= 2) return seq.value(1, 0, 1);
    return seq.value(0, 0, 1);
}

// Tries named letters, then rxvt's arrows, then the keypad. A sequence such as CSI 24;80 R is
// turned away at once, because its first parameter is not 1.
std::optional<SequenceKey> letterSequence(const ControlSequence& seq, bool alt) {
    // Modified keys always say 1 first; anything else is a report (a cursor position's R).
    if (seq.count >= 2 && seq.value(0, 0, 1) != 1) return std::nullopt;
    Modifiers mods = modifiersFromParameter(letterModifierParameter(seq));
    // The event type is a part of the second parameter, so the short forms without one count as
    // presses.
    const int eventValue = seq.count >= 2 ? seq.value(1, 1, 1) : 1;
    if (const auto key = letterKey(seq.final)) {
        // Back-tab usually comes without a modifier parameter, so Shift has to be added or it
        // would read as a plain Tab.
        if (*key == TAB) mods.shift = true;
        return namedKey(*key, mods, eventValue, alt);
    }
    if (const auto key = rxvtArrow(seq.final)) {
        (seq.introducer == 'O' ? mods.ctrl : mods.shift) = true;
        return namedKey(*key, mods, eventValue, alt);
    }
    // Keypad 5 and the keypad's characters have no Alt codes: an ESC before them was Escape.
    if (seq.final == 'E') return SequenceKey{{}, KeyEventType::PRESS, mods, alt};
    // Only SS3 makes these letters keypad keys: SS3 u is the keypad's 5, but CSI u ends a kitty
    // key event.
    if (seq.introducer == 'O') {
        if (const auto c = keypadChar(seq.final)) {
            // With Ctrl or Alt the key is still recognised but carries an empty code; Shift alone
            // leaves the character as it is.
            return SequenceKey{mods.ctrl || mods.alt ? KeyCode{} : charKey(*c), KeyEventType::PRESS,
                               mods, alt};
        }
    }
    return std::nullopt;
}

}  // namespace

// Values other than 1 to 3 are refused, which makes namedKey reject the whole sequence.
std::optional<KeyEventType> keyEventType(int value) {
    switch (value) {
        case 1:
            return KeyEventType::PRESS;
        case 2:
            return KeyEventType::REPEAT;
        case 3:
            return KeyEventType::RELEASE;
        default:
            return std::nullopt;
    }
}

std::optional<SequenceKey> decodeSequenceKey(const ControlSequence& seq, bool alt) {
    // A prefix or an intermediate marks another kind of sequence, such as a mouse report beginning
    // with CSI <, even where the final character matches a key's.
    if (seq.prefix != 0 || seq.intermediate != 0) return std::nullopt;
    switch (seq.final) {
        case '~':
        case '$':
        case '^':
        case '@':
            if (seq.introducer != '[') return std::nullopt;
            return tildeSequence(seq, alt);
        default:
            return letterSequence(seq, alt);
    }
}

}  // namespace quorx::terminal
