/*
 * Feeds hand-made SDL keyboard events to feedKeyboard and checks what the PC side makes of them.
 * One table holds the cases and one loop plays them: the events of a row go in order into a
 * PcInput of its own, then the loop compares the keys waiting in the type-ahead buffer, the shift
 * byte and the actions asked of the window. The events go straight to the function, not through
 * SDL's queue, so a row must spell out the text event that SDL would send after a key-down.
 */
#include "platform/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/window_test_support.h"

namespace quorx::window {
namespace {

// Takes an int so that the table can give scan codes as plain numbers: ext(72) is the Up arrow,
// scan 0x48.
KeyCode ext(int scan) {
    return extendedKey(static_cast<uint8_t>(scan));
}
// Takes an int for codes with no handy character literal: chr(17) is Ctrl+Q, Q being the 17th
// letter, and chr(0x94) lies past 127, where the cast keeps the byte's bits.
KeyCode chr(int c) {
    return charKey(static_cast<char>(c));
}

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // The whole buffer, oldest key first: the lists are compared entire, so a key too many fails a
    // row as surely as one missing.
    std::vector<KeyCode> keys;
    // The state after the last event, so a key that the row never lets go still counts.
    uint8_t shiftState;
    // A row that leaves this out expects no action at all.
    std::vector<KeyAction> actions = {};  // the actions other than NONE, in order
};

TEST(SdlKeys, EventsGiveTheBiosKeysAndTheShiftByte) {
    // A typed letter arrives as two events but must give one key, while an arrow has no text event
    // and gives its key at key-down. The Q rows show how the choice falls: left Alt gives scan 16
    // and drops the text q, right Alt keeps the text @, and Ctrl gives character 17 without a text
    // event. Text comes as UTF-8 and ends as one CP437 byte, so C3 B6 becomes 0x94.
    const std::vector<Case> cases = {
        {"a letter: key, then its text",
         {keyDown(SDL_SCANCODE_A, SDLK_a), textInput("a"), keyUp(SDL_SCANCODE_A, SDLK_a)},
         {"a"},
         0},
        {"left Shift held with a letter",
         {keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
          keyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), textInput("A")},
         {"A"},
         SHIFT_BIT_LEFT},
        {"right Shift held alone",
         {keyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT)},
         {},
         SHIFT_BIT_RIGHT},
        {"right Shift let go",
         {keyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT),
          keyUp(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT)},
         {},
         0},
        {"both Shifts, right Ctrl and left Alt",
         {keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
          keyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_SHIFT),
          keyDown(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_SHIFT | KMOD_RCTRL),
          keyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_SHIFT | KMOD_RCTRL | KMOD_LALT)},
         {},
         SHIFT_BIT_RIGHT | SHIFT_BIT_LEFT | SHIFT_BIT_CTRL | SHIFT_BIT_ALT},
        {"Ctrl with a letter (SDL sends no text)",
         {keyDown(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
          keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL)},
         {chr(17)},
         SHIFT_BIT_CTRL},
        {"Alt with a letter, whose text SDL still sends",
         {keyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT),
          keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), textInput("q")},
         {ext(16)},
         SHIFT_BIT_ALT},
        {"arrows, F1 and F10",
         {keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN), keyDown(SDL_SCANCODE_UP, SDLK_UP),
          keyDown(SDL_SCANCODE_F1, SDLK_F1), keyDown(SDL_SCANCODE_F10, SDLK_F10)},
         {ext(80), ext(72), ext(59), ext(68)},
         0},
        {"Enter, Escape, Backspace, Tab and Space",
         {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN), keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
          keyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), keyDown(SDL_SCANCODE_TAB, SDLK_TAB),
          keyDown(SDL_SCANCODE_SPACE, SDLK_SPACE), textInput(" ")},
         {chr(13), chr(27), chr(8), chr(9), chr(' ')},
         0},
        {"a held key repeats",
         {keyDown(SDL_SCANCODE_S, SDLK_s), textInput("s"), keyDown(SDL_SCANCODE_S, SDLK_s, 0, true),
          textInput("s"), keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT),
          keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, 0, true)},
         {"s", "s", ext(75), ext(75)},
         0},
        {"the keypad with Num Lock off is the cursor keys",
         {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), keyDown(SDL_SCANCODE_KP_1, SDLK_KP_1)},
         {ext(72), ext(79)},
         0},
        {"the keypad with Num Lock on (from the event's modifiers) types digits",
         {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), textInput("8")},
         {chr('8')},
         0},
        {"Caps Lock from the event's modifiers, its own key not turning it twice",
         {keyDown(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS),
          keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS), textInput("Q")},
         {"Q"},
         0},
        {"a German layout types what its keys show",
         {keyDown(SDL_SCANCODE_Z, SDLK_y), textInput("y"), keyDown(SDL_SCANCODE_SEMICOLON, 0xF6),
          textInput("\xC3\xB6")},  // ö: CP437 0x94
         {"y", chr(0x94)},
         0},
        {"AltGr types the layout's character",
         {keyDown(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT),
          keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), textInput("@")},
         {"@"},
         SHIFT_BIT_ALT},
        {"a dead key types nothing until its letter",
         {keyDown(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), keyDown(SDL_SCANCODE_E, SDLK_e),
          textInput("\xC3\xA8")},  // è: CP437 0x8A
         {chr(0x8A)},
         0},
        {"Alt+Enter is the window's: no key",
         {keyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT),
          keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
          keyUp(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)},
         {},
         SHIFT_BIT_ALT,
         {KeyAction::TOGGLE_FULL_SCREEN}},
        {"Ctrl+C ends the program: no key",
         {keyDown(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL),
          keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL)},
         {},
         SHIFT_BIT_CTRL,
         {KeyAction::INTERRUPT}},
        {"keys the PC did not have are nothing",
         {keyDown(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY), keyDown(SDL_SCANCODE_F13, SDLK_F13)},
         {},
         0},
    };
    for (const Case& c : cases) {
        // Made anew for each row, since keys left down or unread would carry over into the next.
        pc::PcInput input(pc::MouseCellSteps{9, 16});
        pc::PcKeyboard& keyboard = input.keyboard();
        std::vector<KeyAction> actions;
        for (const SDL_Event& e : c.events) {
            const KeyAction a = feedKeyboard(input, e);
            if (a != KeyAction::NONE) actions.push_back(a);
        }
        std::vector<KeyCode> keys;
        // An empty KeyCode means that the buffer has run out, which ends the loop.
        for (KeyCode k = keyboard.takeKey(); !k.empty(); k = keyboard.takeKey()) keys.push_back(k);
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(keyboard.shiftState(), c.shiftState) << c.name;
        EXPECT_EQ(actions, c.actions) << c.name;
    }
}

}  // namespace
}  // namespace quorx::window
