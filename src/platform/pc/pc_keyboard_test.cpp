/*
 * Checks the PC keyboard model by feeding it front-end events and comparing the keys it buffers
 * and the shift state it reports with the expected BIOS results. Small builders write events as
 * table entries, feed turns each into a PcKeyboard call, and takeAll drains what was typed. Order
 * matters in an event list: a layout key waits for the text after it, and the next key-down,
 * key-up or read ends that wait. Separate tests cover UTF-8 text, the buffer limit and the release
 * of all keys, and the last one calls biosKey directly, with no keyboard state.
 */
#include "platform/pc/pc_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorx::pc {
namespace {

// One front-end event: a key down (or its repeat) with no character yet, a key down that
// brings its character (0: none), a key up, a text event, or the locks as the system has them.
struct Event {
    // These pair one to one with the branches of feed; a new kind without a branch there would be
    // accepted and do nothing.
    enum Kind { DOWN, REPEAT, DOWN_TYPING, UP, TEXT, NUM_LOCK_ON } kind;
    PcKey key = PC_NONE;
    char32_t character = 0;
};
// Fed without a character, so a layout key stays waiting. That differs from downTyping with
// character 0, which ends the wait at once.
Event down(PcKey k) {
    return {Event::DOWN, k};
}
Event repeat(PcKey k) {
    return {Event::REPEAT, k};
}
Event downTyping(PcKey k, char32_t c) {
    return {Event::DOWN_TYPING, k, c};
}
// Besides letting the key go, this ends a wait. With no text before it, a plain layout key types
// nothing, but one pressed under right Alt types Alt with the key.
Event up(PcKey k) {
    return {Event::UP, k};
}
// Names no key, because the character goes to whichever layout key is waiting; when none waits, it
// is dropped.
Event text(char32_t c) {
    return {Event::TEXT, PC_NONE, c};
}
Event numLockOn() {
    return {Event::NUM_LOCK_ON};
}

void feed(PcKeyboard& keyboard, const Event& e) {
    switch (e.kind) {
        case Event::DOWN:
            return keyboard.keyDown(e.key);
        case Event::REPEAT:
            return keyboard.keyDown(e.key, true);
        case Event::DOWN_TYPING:
            return keyboard.keyDown(e.key, false, e.character);
        case Event::UP:
            return keyboard.keyUp(e.key);
        case Event::TEXT:
            return keyboard.typed(e.character);
        case Event::NUM_LOCK_ON:
            // Both locks are set together, so this also turns Caps Lock off.
            return keyboard.setLocks(false, true);
    }
}

// Takes keys oldest first until an empty one, which can only mean the end because the buffer
// refuses empty keys. The first takeKey also ends a wait still open, so a last layout key without
// text is settled before the comparison.
std::vector<KeyCode> takeAll(PcKeyboard& keyboard) {
    std::vector<KeyCode> keys;
    for (KeyCode k = keyboard.takeKey(); !k.empty(); k = keyboard.takeKey()) keys.push_back(k);
    return keys;
}

KeyCode ext(int scan) {
    return extendedKey(static_cast<uint8_t>(scan));
}
// Takes an int so that CP437 codes above 127, such as 0x94, can stand in the tables without a cast
// of their own.
KeyCode chr(int c) {
    return charKey(static_cast<char>(c));
}

struct Case {
    const char* name;
    std::vector<Event> events;
    // At most fifteen, oldest first: the buffer is drained only after the last event, so further
    // keys would be dropped.
    std::vector<KeyCode> keys;
    // The state after the last event, so a modifier with no key-up in the list still counts: both
    // Shifts held give 1 + 2 = 3.
    uint8_t shiftState;
};

// Alt with a letter is expected as an extended key of the same number: PC_X is 0x2D, or 45, and
// Alt with it gives ext(45).
const PcKey PC_C = 0x2E, PC_X = 0x2D, PC_Y = 0x15, PC_SEMICOLON = 0x27, PC_E = 0x12, PC_W = 0x11,
            PC_S = 0x1F;
const PcKey PC_KEYPAD_8 = 0x48;

// With right Alt, the character decides. Q with '@' types "@", which Q does not give on a US
// keyboard; A with 'a' is the US character, so it becomes Alt with A, ext(30); E with the euro
// sign, which CP437 lacks, falls back to ext(18).
TEST(PcKeyboard, EventsGiveTheBiosKeysAndShiftState) {
    // In the Russian case the Shift state is the one saved when the key went down, while Caps Lock
    // is read when the character arrives. So Q gives "q", then "Q" under Shift; after Caps Lock
    // the digit stays "3" and A gives "A".
    const std::vector<Case> cases = {
        {"letter with its text event", {down(PC_A), text('a'), up(PC_A)}, {"a"}, 0},
        {"left Shift with a letter",
         {down(PC_LEFT_SHIFT), down(PC_A), text('A'), up(PC_A)},
         {"A"},
         SHIFT_BIT_LEFT},
        {"right Shift alone", {down(PC_RIGHT_SHIFT)}, {}, SHIFT_BIT_RIGHT},
        {"both Shifts, left let go",
         {down(PC_LEFT_SHIFT), down(PC_RIGHT_SHIFT), up(PC_LEFT_SHIFT)},
         {},
         SHIFT_BIT_RIGHT},
        {"both Shifts", {down(PC_LEFT_SHIFT), down(PC_RIGHT_SHIFT)}, {}, 3},
        {"one of two Ctrls let go keeps Ctrl",
         {down(PC_LEFT_CTRL), down(PC_RIGHT_CTRL), up(PC_LEFT_CTRL)},
         {},
         SHIFT_BIT_CTRL},
        {"both Alts let go",
         {down(PC_LEFT_ALT), down(PC_RIGHT_ALT), up(PC_RIGHT_ALT), up(PC_LEFT_ALT)},
         {},
         0},
        {"Ctrl with a letter at once", {down(PC_LEFT_CTRL), down(PC_C)}, {chr(3)}, SHIFT_BIT_CTRL},
        {"Alt with letters and digits",
         {down(PC_LEFT_ALT), down(PC_X), down(PC_DIGIT_1), down(PC_DIGIT_0), down(PC_MINUS),
          down(PC_EQUALS)},
         {ext(45), ext(120), ext(129), ext(130), ext(131)},
         SHIFT_BIT_ALT},
        {"keys of no text",
         {down(PC_ENTER), down(PC_ESCAPE), down(PC_BACKSPACE), down(PC_TAB), down(PC_SPACE),
          text(' '), down(PC_KEYPAD_ENTER)},
         {chr(13), chr(27), chr(8), chr(9), chr(' '), chr(13)},
         0},
        {"Shift with Tab", {down(PC_RIGHT_SHIFT), down(PC_TAB)}, {ext(15)}, SHIFT_BIT_RIGHT},
        {"function keys with Shift, Ctrl and Alt",
         {down(PC_F1), down(PC_F12), down(PC_LEFT_SHIFT), down(PC_F1), up(PC_LEFT_SHIFT),
          down(PC_RIGHT_CTRL), down(PC_F10), up(PC_RIGHT_CTRL), down(PC_LEFT_ALT), down(PC_F10),
          down(PC_F12)},
         {ext(59), ext(134), ext(84), ext(103), ext(113), ext(140)},
         SHIFT_BIT_ALT},
        {"grey cursor keys",
         {down(PC_UP), down(PC_HOME), down(PC_PAGE_DOWN), down(PC_DELETE), down(PC_LEFT_CTRL),
          down(PC_LEFT), up(PC_LEFT_CTRL), down(PC_LEFT_ALT), down(PC_DELETE)},
         {ext(72), ext(71), ext(81), ext(83), ext(115), ext(163)},
         SHIFT_BIT_ALT},
        {"keypad with Num Lock off is the cursor keys",
         {down(PC_KEYPAD_8), down(PC_KEYPAD_7), down(PC_KEYPAD_DOT), down(PC_KEYPAD_5),
          down(PC_KEYPAD_MINUS)},
         {ext(72), ext(71), ext(83), chr('-')},
         0},
        {"keypad with Num Lock on types digits, with Shift the cursor keys",
         {numLockOn(), down(PC_KEYPAD_8), text('8'), down(PC_LEFT_SHIFT), down(PC_KEYPAD_8)},
         {chr('8'), ext(72)},
         SHIFT_BIT_LEFT},
        {"Num Lock key turns the lock",
         {down(PC_NUM_LOCK), repeat(PC_NUM_LOCK), up(PC_NUM_LOCK), down(PC_KEYPAD_8)},
         {chr('8')},
         0},
        {"typematic repeat types again",
         {down(PC_A), text('a'), repeat(PC_A), text('a'), repeat(PC_A), text('a'), up(PC_A),
          down(PC_DOWN), repeat(PC_DOWN), repeat(PC_DOWN)},
         {"a", "a", "a", ext(80), ext(80), ext(80)},
         0},
        {"Shift's repeat changes nothing",
         {down(PC_LEFT_SHIFT), repeat(PC_LEFT_SHIFT), repeat(PC_LEFT_SHIFT)},
         {},
         SHIFT_BIT_LEFT},
        {"a German layout types what it shows",
         {down(PC_Y), text('z'), down(PC_SEMICOLON), text(U'ö')},
         {"z", chr(0x94)},
         0},
        {"a dead key types nothing, its letter the accented one",
         {down(PC_EQUALS), up(PC_EQUALS), down(PC_E), text(U'é')},
         {chr(0x82)},
         0},
        {"text of no CP437 glyph types the US keyboard's character",
         {down(PC_A), text(U'€')},
         {"a"},
         0},
        {"a Russian layout types the US keyboard's letters, Shift and Caps Lock as there",
         {down(PC_Q), text(U'й'), up(PC_Q), down(PC_LEFT_SHIFT), down(PC_Q), text(U'Й'),
          up(PC_LEFT_SHIFT), down(PC_CAPS_LOCK), down(PC_DIGIT_1 + 2), text(U'№'), down(PC_A),
          text(U'Ф')},
         {"q", "Q", "3", "A"},
         0},
        {"Greek, Hebrew and Arabic letters CP437 lacks; its own α and ß stay",
         {down(PC_W), text(U'ς'), down(PC_A), text(U'ש'), down(PC_S), text(U'س'), down(PC_A),
          text(U'α'), down(PC_MINUS), text(U'ß')},
         {"w", "a", "s", chr(0xE0), chr(0xE1)},
         0},
        {"a character of no key with the key-down, as a browser gives it",
         {downTyping(PC_Q, U'й'), downTyping(PC_A, 'q'), downTyping(PC_SEMICOLON, U'ж')},
         {"q", "q", ";"},
         0},
        {"AltGr with a character of no key is Alt with the key",
         {down(PC_RIGHT_ALT), down(PC_E), text(U'€')},
         {ext(18)},
         SHIFT_BIT_ALT},
        {"AltGr types the layout's character",
         {down(PC_RIGHT_ALT), down(PC_Q), text('@'), up(PC_Q)},
         {"@"},
         SHIFT_BIT_ALT},
        {"AltGr as Ctrl and right Alt types the layout's character",
         {down(PC_LEFT_CTRL), down(PC_RIGHT_ALT), down(PC_Q), text('@')},
         {"@"},
         SHIFT_BIT_CTRL | SHIFT_BIT_ALT},
        {"right Alt with no character is Alt",
         {down(PC_RIGHT_ALT), down(PC_Q), up(PC_Q), down(PC_A), text('a')},
         {ext(16), ext(30)},
         SHIFT_BIT_ALT},
        {"the character with the key-down",
         {downTyping(PC_A, 'a'), downTyping(PC_Y, 'z'), downTyping(PC_EQUALS, 0),
          downTyping(PC_E, U'é'), downTyping(PC_ENTER, 0)},
         {"a", "z", chr(0x82), chr(13)},
         0},
        {"Ctrl takes the physical key even with a character",
         {down(PC_RIGHT_CTRL), downTyping(PC_C, 'c')},
         {chr(3)},
         SHIFT_BIT_CTRL},
    };
    for (const Case& c : cases) {
        // A new keyboard for each case, since held keys, locks and a waiting key would otherwise
        // carry over into the next.
        PcKeyboard keyboard;
        for (const Event& e : c.events) feed(keyboard, e);
        EXPECT_EQ(takeAll(keyboard), c.keys) << c.name;
        // Draining the buffer does not touch the held keys, so this may follow takeAll.
        EXPECT_EQ(keyboard.shiftState(), c.shiftState) << c.name;
    }
}

TEST(PcKeyboard, TextEventsAsUtf8) {
    struct Utf8Case {
        const char* text;
        KeyCode want;
    };
    // Two bytes can make one key: C3 A9 decodes to U+00E9, which CP437 has at 0x82. Bytes that do
    // not decode count as character 0, so the waiting A types nothing rather than falling back to
    // "a".
    for (const Utf8Case& c : {Utf8Case{"a", "a"}, Utf8Case{"\xC3\xA9", chr(0x82)},
                              Utf8Case{"\xE2\x96\x91", chr(0xB0)},             // U+2591, a shade
                              Utf8Case{"\xC3", ""}, Utf8Case{"\xC0\xA1", ""},  // cut, overlong
                              Utf8Case{"\xED\xA0\x80", ""}, Utf8Case{"", ""}}) {
        PcKeyboard keyboard;
        // A layout key must be waiting first, or typedUtf8 would drop even good text.
        keyboard.keyDown(PC_A);
        keyboard.typedUtf8(c.text);
        EXPECT_EQ(keyboard.takeKey(), c.want) << c.text;
    }
}

TEST(PcKeyboard, KeysThePcDidNotHaveAreIgnored) {
    PcKeyboard keyboard;
    keyboard.keyDown(PC_NONE);
    // held wraps its argument into the table, so this reads a real slot; it stays false because
    // keyDown returns before marking anything.
    EXPECT_FALSE(keyboard.held(PC_NONE));
    EXPECT_FALSE(keyboard.hasKey());
}

TEST(PcKeyboard, TypeAheadHoldsFifteenKeys) {
    PcKeyboard keyboard;
    // The first fifteen presses type "a" and the last five "z". No key-up is needed between them,
    // as a key already held types again.
    for (int i = 0; i < 20; ++i) keyboard.keyDown(i < 15 ? PC_A : PC_Z, false, i < 15 ? 'a' : 'z');
    EXPECT_TRUE(keyboard.hasKey());
    // The newest keys are the ones lost. Dropping the oldest instead would leave ten "a" and five
    // "z".
    EXPECT_EQ(takeAll(keyboard), std::vector<KeyCode>(15, "a"));
    EXPECT_FALSE(keyboard.hasKey());
}

TEST(PcKeyboard, ReleaseAllLetsGoOfEveryKey) {
    PcKeyboard keyboard;
    for (PcKey k : {PC_LEFT_SHIFT, PC_RIGHT_SHIFT, PC_RIGHT_CTRL, PC_LEFT_ALT, PC_UP})
        keyboard.keyDown(k);
    // Right Shift 1, left Shift 2, Ctrl 4 and Alt 8 add up to 0x0F.
    EXPECT_EQ(keyboard.shiftState(), 0x0F);
    // Alt wins over the Ctrl and Shifts also held. Taking the key here matters too, as releaseAll
    // leaves the buffer alone and the last check expects Tab by itself.
    EXPECT_EQ(takeAll(keyboard), std::vector<KeyCode>{ext(152)});  // Alt with Up
    keyboard.releaseAll();
    EXPECT_EQ(keyboard.shiftState(), 0);
    EXPECT_FALSE(keyboard.held(PC_UP));
    // No key-up came for them: a later key is not taken as shifted.
    keyboard.keyDown(PC_TAB);
    // A Shift still held would have made this ext(15).
    EXPECT_EQ(takeAll(keyboard), std::vector<KeyCode>{chr(9)});
}

TEST(PcKeys, BiosKeysFromThePhysicalKey) {
    // Shift byte and locks are given outright, so any combination can be tried without the events
    // that lead to it.
    struct BiosCase {
        PcKey key;
        uint8_t shifts;
        bool capsLock, numLock;
        KeyCode want;
    };
    const uint8_t SHIFT = SHIFT_BIT_LEFT, CTRL = SHIFT_BIT_CTRL, ALT = SHIFT_BIT_ALT;
    // Shift and Caps Lock cancel out on a letter, and Caps Lock leaves digits alone. Alt outranks
    // Ctrl and Shift: Q gives ext(16) with Alt alone or with all three. An empty result means that
    // the combination types nothing.
    for (const BiosCase& c : std::vector<BiosCase>{
             {PC_A, 0, false, false, "a"},
             {PC_A, SHIFT, false, false, "A"},
             {PC_A, 0, true, false, "A"},
             {PC_A, SHIFT, true, false, "a"},
             {PC_DIGIT_1, 0, true, false, "1"},
             {PC_DIGIT_1, SHIFT, false, false, "!"},
             {0x2B, SHIFT, false, false, "|"},
             {PC_BACKSLASH_102, 0, false, false, "\\"},
             {PC_A, CTRL, false, false, chr(1)},
             {PC_Z, CTRL | SHIFT, false, false, chr(26)},
             {0x1A, CTRL, false, false, chr(27)},
             {0x2B, CTRL, false, false, chr(28)},
             {0x1B, CTRL, false, false, chr(29)},
             {0x03, CTRL, false, false, ext(3)},
             {PC_Q, ALT, false, false, ext(16)},
             {PC_Q, ALT | CTRL | SHIFT, false, false, ext(16)},
             {0x32, ALT, false, false, ext(50)},
             {0x0A, ALT, false, false, ext(128)},
             {PC_BACKSPACE, CTRL, false, false, chr(127)},
             {PC_ENTER, CTRL, false, false, chr(10)},
             {PC_TAB, CTRL, false, false, ext(148)},
             {PC_TAB, ALT, false, false, ext(165)},
             {PC_F1 + 4, CTRL, false, false, ext(98)},
             {PC_F11, SHIFT, false, false, ext(135)},
             {PC_F11, CTRL, false, false, ext(137)},
             {PC_UP, CTRL, false, false, ext(141)},
             {PC_PAGE_UP, CTRL, false, false, ext(132)},
             {PC_END, ALT, false, false, ext(159)},
             {PC_INSERT, SHIFT, false, false, ext(82)},
             {0x4F, CTRL, false, false, ext(117)},  // keypad End
             {0x4F, ALT, false, true, ""},          // Alt with a keypad digit
             {0x52, 0, false, true, "0"},
             {PC_KEYPAD_SLASH, 0, false, false, "/"},
             {PC_KEYPAD_STAR, 0, false, false, "*"},
             {PC_CAPS_LOCK, 0, false, false, ""},
             {PC_LEFT_WINDOWS, 0, false, false, ""},
         }) {
        EXPECT_EQ(biosKey(c.key, c.shifts, c.capsLock, c.numLock), c.want)
            << std::hex << c.key << " shifts " << int(c.shifts);
    }
}

}  // namespace
}  // namespace quorx::pc
