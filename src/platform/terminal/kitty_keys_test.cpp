/*
 * Feeds escape sequences as bytes through the input decoder and compares the events it gives,
 * written as short texts, with what a PC would have delivered. Most tests are tables run by
 * expectKitty with the protocol switched on; two others check what happens with it off or switched
 * off and on again, and the last calls the parser directly. In the texts, "key NUL n" is an
 * extended PC key, "shift n" the new shift-state byte.
 */
#include "platform/terminal/kitty_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/decoder_test_support.h"

namespace quorx::terminal {
namespace {

using testing::decodeAll;
using Texts = std::vector<std::string>;

// One table row: the label for a failure message, the bytes sent, and the events expected in
// order. An empty list means the bytes must be swallowed without an event.
struct KittyCase {
    const char* what;
    std::string bytes;
    Texts expected;
};

void expectKitty(const std::vector<KittyCase>& cases) {
    for (const auto& c : cases) {
        // The trace names the row and its bytes, since all rows share the one EXPECT_EQ below.
        SCOPED_TRACE(std::string(c.what) + ": " + testing::describeBytes(c.bytes));
        EXPECT_EQ(decodeAll(c.bytes, true), c.expected);
    }
}

// The modifier parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Super 8, Caps Lock 64,
// Num Lock 128. So 66 is Shift with Caps Lock, which cancel out to a small a, and 129 is Num Lock
// alone, which changes nothing.
TEST(KittyKeys, TextKeys) {
    // Ctrl turns a letter into its control character (a becomes 1), while Alt gives an extended
    // code. Characters go out in code page 437, so é (233) becomes 130 and the euro sign gives no
    // event. In 1092::97 the shifted field is empty and the US-layout key, 97, decides the Ctrl
    // code.
    expectKitty({
        {"a", "\x1b[97u", {"key a"}},
        {"a, event type given", "\x1b[97;1:1u", {"key a"}},
        {"a repeating", "\x1b[97;1:2u", {"key a"}},
        {"a released", "\x1b[97;1:3u", {}},
        {"Shift+a with its shifted key", "\x1b[97:65;2u", {"key A"}},
        {"Shift+a without it", "\x1b[97;2u", {"key A"}},
        {"Shift+1 with its shifted key", "\x1b[49:33;2u", {"key !"}},
        {"Caps Lock on", "\x1b[97;65u", {"key A"}},
        {"Caps Lock and Shift", "\x1b[97:65;66u", {"key a"}},
        {"Caps Lock leaves digits", "\x1b[49;65u", {"key 1"}},
        {"Num Lock is no modifier", "\x1b[97;129u", {"key a"}},
        {"space", "\x1b[32u", {"key 32"}},
        {"é", "\x1b[233u", {"key 130"}},
        {"not in CP437", "\x1b[8364u", {}},
        {"Ctrl+a", "\x1b[97;5u", {"key 1"}},
        {"Ctrl+Shift+a", "\x1b[97:65;6u", {"key 1"}},
        {"Ctrl+[", "\x1b[91;5u", {"key 27"}},
        {"Ctrl+2", "\x1b[50;5u", {"key NUL 3"}},
        {"Ctrl+Space", "\x1b[32;5u", {"key 32"}},
        {"Ctrl+; has no PC code", "\x1b[59;5u", {}},
        {"Ctrl+f on a Cyrillic layout", "\x1b[1092::97;5u", {"key 1"}},
        {"Alt+q", "\x1b[113;3u", {"key NUL 16"}},
        {"Alt+Shift+q", "\x1b[113:81;4u", {"key NUL 16"}},
        {"Alt+1", "\x1b[49;3u", {"key NUL 120"}},
        {"Alt+=", "\x1b[61;3u", {"key NUL 131"}},
        {"Ctrl+Alt+a has no PC code", "\x1b[97;7u", {}},
        {"Super+a counts as a", "\x1b[97;9u", {"key a"}},
    });
}

// Ctrl+C and Ctrl+Z become requests instead of keys, and on the press alone: a repeat or a release
// of them must give nothing, or one held key would interrupt or suspend again and again.
TEST(KittyKeys, ControlKeysFromTheirCodes) {
    expectKitty({
        {"Enter", "\x1b[13u", {"key 13"}},
        {"Shift+Enter", "\x1b[13;2u", {"key 13"}},
        {"Tab", "\x1b[9u", {"key 9"}},
        {"Shift+Tab", "\x1b[9;2u", {"key NUL 15"}},
        {"Ctrl+Tab", "\x1b[9;5u", {"key NUL 148"}},
        {"Alt+Tab", "\x1b[9;3u", {"key NUL 165"}},
        {"Backspace", "\x1b[127u", {"key 8"}},
        {"Escape", "\x1b[27u", {"key 27"}},
        {"Escape released", "\x1b[27;1:3u", {}},
        {"Ctrl+C", "\x1b[99;5u", {"interrupt"}},
        {"Ctrl+C repeating", "\x1b[99;5:2u", {}},
        {"Ctrl+C released", "\x1b[99;5:3u", {}},
        {"Ctrl+Z", "\x1b[122;5u", {"suspend"}},
        {"Ctrl+Z repeating", "\x1b[122;5:2u", {}},
    });
}

// These keys keep their old letter or tilde endings, with the event type added after the
// modifiers. Since it is a part of the second parameter, an unmodified release still spells out
// both numbers, as in 1;1:3. Repeats count as further presses; releases give no event.
TEST(KittyKeys, FunctionalKeysInTheirLegacyForms) {
    expectKitty({
        {"Up", "\x1b[A", {"key NUL 72"}},
        {"Up repeating", "\x1b[1;1:2A", {"key NUL 72"}},
        {"Up released", "\x1b[1;1:3A", {}},
        {"Ctrl+Up", "\x1b[1;5A", {"key NUL 141"}},
        {"Ctrl+Up pressed, event type given", "\x1b[1;5:1A", {"key NUL 141"}},
        {"Home", "\x1b[H", {"key NUL 71"}},
        {"End released", "\x1b[1;1:3F", {}},
        {"F1", "\x1b[P", {"key NUL 59"}},
        {"Shift+F1", "\x1b[1;2P", {"key NUL 84"}},
        {"F3", "\x1b[13~", {"key NUL 61"}},
        {"F4", "\x1b[S", {"key NUL 62"}},
        {"F5 released", "\x1b[15;1:3~", {}},
        {"Alt+F10", "\x1b[21;3~", {"key NUL 113"}},
        {"Ins", "\x1b[2~", {"key NUL 82"}},
        {"Ctrl+Del", "\x1b[3;5~", {"key NUL 147"}},
        {"PgUp repeating", "\x1b[5;1:2~", {"key NUL 73"}},
    });
}

// Keypad digits are numbered in a row from 57399, so 57408 is 9. Keypad arrows must give the same
// codes as the main ones, also with Ctrl. Left Super lies within the range of isKittyModifierKey,
// yet has no bit in the shift state and so gives no event.
TEST(KittyKeys, KeypadAndOtherFunctionalKeys) {
    expectKitty({
        {"KP_0", "\x1b[57399u", {"key 0"}},
        {"KP_9", "\x1b[57408u", {"key 9"}},
        {"KP_DECIMAL", "\x1b[57409u", {"key ."}},
        {"KP_MULTIPLY", "\x1b[57411u", {"key *"}},
        {"KP_ENTER", "\x1b[57414u", {"key 13"}},
        {"KP_SEPARATOR", "\x1b[57416u", {"key ,"}},
        {"KP_LEFT", "\x1b[57417u", {"key NUL 75"}},
        {"KP_UP", "\x1b[57419u", {"key NUL 72"}},
        {"Ctrl+KP_UP", "\x1b[57419;5u", {"key NUL 141"}},
        {"KP_PAGE_DOWN", "\x1b[57422u", {"key NUL 81"}},
        {"KP_HOME", "\x1b[57423u", {"key NUL 71"}},
        {"KP_DELETE", "\x1b[57426u", {"key NUL 83"}},
        {"KP_UP released", "\x1b[57419;1:3u", {}},
        {"Alt+KP_1 enters characters on the PC", "\x1b[57400;3u", {}},
        {"KP_BEGIN", "\x1b[57427u", {}},
        {"Caps Lock key", "\x1b[57358u", {}},
        {"F13", "\x1b[57376u", {}},
        {"left Super", "\x1b[57444u", {}},
    });
}

// The state byte has 1 for right Shift, 2 for left Shift, 4 for either Ctrl and 8 for either Alt,
// and an event comes only when the byte changes. Thus four events of the two Ctrl keys give just
// two changes: the first press sets 4, the last release clears it.
TEST(KittyKeys, ModifierKeysKeepTheShiftState) {
    // In the last two rows a release never arrived. The next ordinary key shows the modifier as
    // up, so the corrected state must come before that key. The arrow carries Shift (2), but that
    // bit sets nothing: the state goes from 4 to 0, not to 2.
    expectKitty({
        {"left Shift", "\x1b[57441u", {"shift 2"}},
        {"left Shift with its own bit", "\x1b[57441;2u", {"shift 2"}},
        {"right Shift", "\x1b[57447u", {"shift 1"}},
        {"left Ctrl", "\x1b[57442u", {"shift 4"}},
        {"right Ctrl", "\x1b[57448u", {"shift 4"}},
        {"left Alt", "\x1b[57443u", {"shift 8"}},
        {"right Alt", "\x1b[57449u", {"shift 8"}},
        {"AltGr", "\x1b[57453u", {"shift 8"}},
        {"left Shift pressed and released", "\x1b[57441u\x1b[57441;2:3u", {"shift 2", "shift 0"}},
        {"both Shifts", "\x1b[57441u\x1b[57447;2u", {"shift 2", "shift 3"}},
        {"both Shifts, left let go",
         "\x1b[57441u\x1b[57447;2u\x1b[57441;2:3u",
         {"shift 2", "shift 3", "shift 1"}},
        {"both Ctrls: one bit, cleared with the last",
         "\x1b[57442u\x1b[57448;5u\x1b[57442;5:3u\x1b[57448;5:3u",
         {"shift 4", "shift 0"}},
        {"Shift held repeating: no change", "\x1b[57441u\x1b[57441;2:2u", {"shift 2"}},
        {"Ctrl and Alt", "\x1b[57442u\x1b[57443;5u", {"shift 4", "shift 12"}},
        {"release of a key not held", "\x1b[57441;1:3u", {}},
        {"Shift held while typing",
         "\x1b[57441u\x1b[97:65;2u\x1b[97:65;2:3u",
         {"shift 2", "key A"}},
        {"a Shift whose release was lost", "\x1b[57441u\x1b[97u", {"shift 2", "shift 0", "key a"}},
        {"a lost Ctrl, seen on an arrow",
         "\x1b[57442u\x1b[1;2A",
         {"shift 4", "shift 0", "key NUL 72"}},
    });
}

TEST(KittyKeys, ModifierKeysAreIgnoredOutsideTheProtocol) {
    // The same bytes give "shift 2" when the protocol is on.
    EXPECT_EQ(decodeAll("\x1b[57441u", false), Texts{});
    EXPECT_EQ(decodeAll("\x1b[97;5u", false), Texts{"key 1"});  // xterm's formatOtherKeys
}

TEST(KittyKeys, LeavingTheProtocolForgetsTheModifiers) {
    InputDecoder decoder;
    decoder.setKittyActive(true);
    // The decoder is kept between calls, so held keys add up: 2 for left Shift, then 2 + 8 = 10
    // with Alt.
    EXPECT_EQ(decodeAll(decoder, "\x1b[57441u\x1b[57443u"), (Texts{"shift 2", "shift 10"}));
    // Had the held keys survived this, the Ctrl press below would report 2 + 8 + 4 = 14.
    decoder.setKittyActive(false);
    decoder.setKittyActive(true);
    // Left Shift and Alt are no longer held: Ctrl alone is.
    EXPECT_EQ(decodeAll(decoder, "\x1b[57442u"), Texts{"shift 4"});
}

TEST(KittyKeys, ParsesTheFieldsOfAKeyEvent) {
    // Modifier value 4 is 1 + Shift 1 + Alt 2, and the 2 after the colon is a repeat.
    const std::string body = "113:81:113;4:2";
    const auto seq = parseControlSequence(
        '[', {reinterpret_cast<const uint8_t*>(body.data()), body.size()}, 'u');
    // An ASSERT, as the next line dereferences the result; the same goes for the key.
    ASSERT_TRUE(seq);
    const auto key = parseKittyKey(*seq);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->code, 113u);
    EXPECT_EQ(key->shifted, 81u);
    EXPECT_EQ(key->base, 113u);
    EXPECT_TRUE(key->mods.shift);
    EXPECT_TRUE(key->mods.alt);
    EXPECT_FALSE(key->mods.ctrl);
    EXPECT_EQ(key->event, KeyEventType::REPEAT);
}

}  // namespace
}  // namespace quorx::terminal
