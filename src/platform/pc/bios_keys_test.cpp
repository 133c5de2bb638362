/*
 * Compares the key translation with scan codes and characters written out by hand. Named keys are
 * tried with each modifier and with several at once, and characters go through the Alt, Ctrl and
 * plain routes. An empty KeyCode is the expected answer wherever a character gives no key.
 */
#include "platform/pc/bios_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace quorx::pc {
namespace {

using enum NamedKey;

// Short names for the shift-state bits, so that the combinations below stay readable.
constexpr uint8_t NONE = 0;
constexpr uint8_t CTRL = SHIFT_BIT_CTRL;
constexpr uint8_t ALT = SHIFT_BIT_ALT;

// The PC's scan codes: alone, with Shift, with Ctrl, with Alt.
struct ScanCase {
    NamedKey key;
    int alone, shift, ctrl, alt;
};

// Tab is left out because it is no extended key when pressed alone; the next test covers it.
TEST(BiosKeys, NamedKeysWithEachModifier) {
    const ScanCase cases[] = {
        {F1, 59, 84, 94, 104},       {F2, 60, 85, 95, 105},      {F5, 63, 88, 98, 108},
        {F9, 67, 92, 102, 112},      {F10, 68, 93, 103, 113},    {F11, 133, 135, 137, 139},
        {F12, 134, 136, 138, 140},   {HOME, 71, 71, 119, 151},   {UP, 72, 72, 141, 152},
        {PAGE_UP, 73, 73, 132, 153}, {LEFT, 75, 75, 115, 155},   {RIGHT, 77, 77, 116, 157},
        {END, 79, 79, 117, 159},     {DOWN, 80, 80, 145, 160},   {PAGE_DOWN, 81, 81, 118, 161},
        {INSERT, 82, 82, 146, 162},  {DELETE, 83, 83, 147, 163},
    };
    for (const auto& c : cases) {
        // The code of the key alone differs from row to row, so it tells which key failed.
        SCOPED_TRACE(c.alone);
        EXPECT_EQ(biosNamedKey(c.key, NONE), extendedKey(static_cast<uint8_t>(c.alone)));
        // Either Shift bit must be enough by itself.
        for (const uint8_t shift : {SHIFT_BIT_LEFT, SHIFT_BIT_RIGHT}) {
            EXPECT_EQ(biosNamedKey(c.key, shift), extendedKey(static_cast<uint8_t>(c.shift)));
        }
        EXPECT_EQ(biosNamedKey(c.key, CTRL), extendedKey(static_cast<uint8_t>(c.ctrl)));
        EXPECT_EQ(biosNamedKey(c.key, ALT), extendedKey(static_cast<uint8_t>(c.alt)));
    }
}

TEST(BiosKeys, TabIsACharacterAloneAndAScanCodeWithModifiers) {
    EXPECT_EQ(biosNamedKey(TAB, NONE), charKey(KEY_TAB));
    EXPECT_EQ(biosNamedKey(TAB, SHIFT_BIT_RIGHT), extendedKey(15));
    EXPECT_EQ(biosNamedKey(TAB, CTRL), extendedKey(148));
    EXPECT_EQ(biosNamedKey(TAB, ALT), extendedKey(165));
    // Alt+Tab must give the same code whether it arrives as a named key or as a character.
    EXPECT_EQ(altCharKey(U'\t'), extendedKey(165));
}

TEST(BiosKeys, AltWinsOverCtrlAndCtrlOverShift) {
    EXPECT_EQ(biosNamedKey(UP, ALT | CTRL | SHIFT_BIT_LEFT), extendedKey(152));
    // 94 is the Ctrl code of F1; its Shift code would be 84.
    EXPECT_EQ(biosNamedKey(F1, CTRL | SHIFT_BIT_RIGHT), extendedKey(94));
}

TEST(BiosKeys, AltCodesOfEveryLetterAndDigit) {
    // The letters stand in keyboard order, where the codes run on: 16 to 25 for the top row, 30 to
    // 38 for the middle one and 44 to 50 for the bottom one. The table under test is alphabetical,
    // so a misplaced entry there shows up here.
    const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
    const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                         33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(letters[i]);
        const auto expected = extendedKey(static_cast<uint8_t>(codes[i]));
        EXPECT_EQ(altCharKey(static_cast<char32_t>(letters[i])), expected);
        // The capital must give the same code as the small letter.
        EXPECT_EQ(altCharKey(static_cast<char32_t>(letters[i] - 'a' + 'A')), expected);
    }
    for (char32_t d = U'1'; d <= U'9'; ++d) {
        EXPECT_EQ(altCharKey(d), extendedKey(static_cast<uint8_t>(120 + (d - U'1'))));
    }
    EXPECT_EQ(altCharKey(U'0'), extendedKey(129));
    EXPECT_EQ(altCharKey(U'-'), extendedKey(130));
    EXPECT_EQ(altCharKey(U'='), extendedKey(131));
    // '!' is not turned back into the digit on its key, so it has no Alt code.
    EXPECT_EQ(altCharKey(U'!'), KeyCode{});
    EXPECT_EQ(altCharKey(U'é'), KeyCode{});
}

// A character and the key it gives.
struct CharCase {
    char32_t c;
    KeyCode key;
};

TEST(BiosKeys, CtrlWithACharacter) {
    const CharCase cases[] = {
        {U'a', charKey(1)},  {U'Z', charKey(26)},    {U'[', charKey(27)},    {U'\\', charKey(28)},
        {U']', charKey(29)}, {U'6', charKey(30)},    {U'^', charKey(30)},    {U'-', charKey(31)},
        {U'_', charKey(31)}, {U'2', extendedKey(3)}, {U'@', extendedKey(3)}, {U'1', ""},
        {U'ф', ""},
    };
    for (const CharCase& c : cases) {
        // Printed as a number, since C++20 deletes the stream output of char32_t to a narrow
        // stream.
        EXPECT_EQ(ctrlCharKey(c.c), c.key) << static_cast<uint32_t>(c.c);
    }
}

TEST(BiosKeys, TypedCharactersToCodePage437) {
    // '~' (0x7E) is the last ASCII character that passes and 0x7F the first that does not. The
    // euro sign has no byte in code page 437.
    const CharCase cases[] = {
        {U'a', "a"},
        {U'~', "~"},
        {U'ü', charKey(static_cast<char>(0x81))},
        {U'£', charKey(static_cast<char>(0x9C))},
        {U'\r', ""},
        {0x7F, ""},
        {0x85, ""},  // a C1 control
        {U'☺', ""},  // a glyph of a control code is no key
        {U'€', ""},
    };
    for (const CharCase& c : cases) {
        EXPECT_EQ(plainCharKey(c.c), c.key) << static_cast<uint32_t>(c.c);
    }
}

}  // namespace
}  // namespace quorx::pc
