/*
 * Pins the PC codes for named keys, Alt and Ctrl characters, and the decoding of the modifier
 * parameter. Expected values are written out as numbers and wrapped by extendedKey for scan codes
 * or charKey for characters, so a test also fails when the right number comes back as the wrong
 * kind of code.
 */
#include "platform/terminal/pc_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace quorx::terminal {
namespace {

using enum NamedKey;

constexpr Modifiers NONE{};
constexpr Modifiers SHIFT{.shift = true};
constexpr Modifiers CTRL{.ctrl = true};
constexpr Modifiers ALT{.alt = true};

// The PC's scan codes: alone, with Shift, with Ctrl, with Alt.
struct ScanCase {
    // The row's four numbers are scan codes in the order of the modifiers tried below; HOME to
    // DELETE repeat the first one under Shift, as Shift does not change their code.
    NamedKey key;
    int alone, shift, ctrl, alt;
};

TEST(PcKeys, NamedKeysWithEachModifier) {
    const ScanCase cases[] = {
        {F1, 59, 84, 94, 104},       {F2, 60, 85, 95, 105},      {F5, 63, 88, 98, 108},
        {F9, 67, 92, 102, 112},      {F10, 68, 93, 103, 113},    {F11, 133, 135, 137, 139},
        {F12, 134, 136, 138, 140},   {HOME, 71, 71, 119, 151},   {UP, 72, 72, 141, 152},
        {PAGE_UP, 73, 73, 132, 153}, {LEFT, 75, 75, 115, 155},   {RIGHT, 77, 77, 116, 157},
        {END, 79, 79, 117, 159},     {DOWN, 80, 80, 145, 160},   {PAGE_DOWN, 81, 81, 118, 161},
        {INSERT, 82, 82, 146, 162},  {DELETE, 83, 83, 147, 163},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alone);
        EXPECT_EQ(namedKeyCode(c.key, NONE), extendedKey(static_cast<uint8_t>(c.alone)));
        EXPECT_EQ(namedKeyCode(c.key, SHIFT), extendedKey(static_cast<uint8_t>(c.shift)));
        EXPECT_EQ(namedKeyCode(c.key, CTRL), extendedKey(static_cast<uint8_t>(c.ctrl)));
        EXPECT_EQ(namedKeyCode(c.key, ALT), extendedKey(static_cast<uint8_t>(c.alt)));
    }
}

// Only the bare key is a charKey; a table row could not hold it, since ScanCase expects scan codes
// throughout.
TEST(PcKeys, TabIsACharacterAloneAndAScanCodeWithModifiers) {
    EXPECT_EQ(namedKeyCode(TAB, NONE), charKey(KEY_TAB));
    EXPECT_EQ(namedKeyCode(TAB, SHIFT), extendedKey(15));
    EXPECT_EQ(namedKeyCode(TAB, CTRL), extendedKey(148));
    EXPECT_EQ(namedKeyCode(TAB, ALT), extendedKey(165));
}

TEST(PcKeys, AltWinsOverCtrlAndCtrlOverShift) {
    // Each modifier alone would give Up another code (72 with Shift, 141 with Ctrl), so 152 shows
    // that Alt decided. Likewise F1 gives 94 for Ctrl, not 84 for Shift.
    EXPECT_EQ(namedKeyCode(UP, Modifiers{.shift = true, .alt = true, .ctrl = true}),
              extendedKey(152));
    EXPECT_EQ(namedKeyCode(F1, Modifiers{.shift = true, .ctrl = true}), extendedKey(94));
}

TEST(PcKeys, AltCodesOfEveryLetterAndDigit) {
    // The letters stand in keyboard order because the codes run along each row: q to p are 16-25,
    // a to l 30-38, z to m 44-50. Both lists must stay in step.
    const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
    const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                         33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(letters[i]);
        const auto expected = extendedKey(static_cast<uint8_t>(codes[i]));
        EXPECT_EQ(altCharKey(static_cast<char32_t>(letters[i])), expected);
        EXPECT_EQ(altCharKey(static_cast<char32_t>(letters[i] - 'a' + 'A')), expected);
    }
    // The digit row runs on from 1 = 120 to 9 = 128, and 0, - and = follow with 129 to 131.
    for (char32_t d = U'1'; d <= U'9'; ++d) {
        EXPECT_EQ(altCharKey(d), extendedKey(static_cast<uint8_t>(120 + (d - U'1'))));
    }
    EXPECT_EQ(altCharKey(U'0'), extendedKey(129));
    EXPECT_EQ(altCharKey(U'-'), extendedKey(130));
    EXPECT_EQ(altCharKey(U'='), extendedKey(131));
    EXPECT_EQ(altCharKey(U'!'), KeyCode{});
    EXPECT_EQ(altCharKey(U'é'), KeyCode{});
}

TEST(PcKeys, CtrlWithACharacter) {
    EXPECT_EQ(ctrlCharKey(U'a'), charKey(1));
    EXPECT_EQ(ctrlCharKey(U'Z'), charKey(26));
    EXPECT_EQ(ctrlCharKey(U'['), charKey(27));
    EXPECT_EQ(ctrlCharKey(U'\\'), charKey(28));
    EXPECT_EQ(ctrlCharKey(U']'), charKey(29));
    EXPECT_EQ(ctrlCharKey(U'6'), charKey(30));
    EXPECT_EQ(ctrlCharKey(U'-'), charKey(31));
    // Ctrl-2 is an extended key 3, which keeps it apart from character 3, the code of Ctrl-C.
    EXPECT_EQ(ctrlCharKey(U'2'), extendedKey(3));
    EXPECT_EQ(ctrlCharKey(U'1'), KeyCode{});
    EXPECT_EQ(ctrlCharKey(U'ф'), KeyCode{});
}

TEST(PcKeys, ModifierParameter) {
    EXPECT_FALSE(modifiersFromParameter(1).shift);
    EXPECT_TRUE(modifiersFromParameter(2).shift);
    EXPECT_TRUE(modifiersFromParameter(3).alt);
    EXPECT_TRUE(modifiersFromParameter(5).ctrl);
    // The parameter is 72; less 1 it is 71, the bits 1, 2, 4 and 64.
    const Modifiers all = modifiersFromParameter(1 + 1 + 2 + 4 + 64);
    EXPECT_TRUE(all.shift && all.alt && all.ctrl && all.capsLock);
    const Modifiers others = modifiersFromParameter(1 + 8 + 16 + 32 + 128);  // Super .. Num Lock
    EXPECT_FALSE(others.shift || others.alt || others.ctrl || others.capsLock);
    // 0 is below the smallest regular value. Taking 1 from it unchecked would give -1, which has
    // every bit set.
    EXPECT_FALSE(modifiersFromParameter(0).shift);
}

}  // namespace
}  // namespace quorx::terminal
