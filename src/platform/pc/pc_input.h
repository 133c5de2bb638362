#pragma once
// The machine's side of its input: what a host hands it, in the order the events came. The keys
// go to the PC keyboard model (its 15-key buffer and shift state), the pointer and buttons to
// the DOS mouse; the machine reads from here, and counts what is new for its idle rule.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gamepad.h"
#include "platform/key_code.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_mouse.h"
#include "platform/pc/physical_keys.h"

namespace quorx::pc {

class PcInput {
  public:
    explicit PcInput(MouseCellSteps steps) : mouse_(steps) {}

    // --- what a host gives -------------------------------------------------------------
    // A key as the BIOS gives it (a terminal's decoded key).
    void typedKey(const KeyCode& key);
    // A physical key going down, with the character the layout types (0: none), as a browser
    // gives it.
    void keyDown(PcKey key, bool repeat, char32_t character);
    // A physical key going down whose character, if any, follows as text (SDL).
    void keyDownBeforeText(PcKey key, bool repeat);
    // The text a key typed (UTF-8); only its first character counts.
    void text(std::string_view utf8);
    void keyUp(PcKey key);
    // The system's lock states.
    void locks(bool capsLock, bool numLock);
    // The shift-state byte from a host that reads it itself (a terminal with the kitty
    // protocol, the Linux console); from then on it stands for the keys' own. The same state
    // again is no event.
    void shiftState(uint8_t state);

    // The pointer at (x, y) in the host's steps; moved by steps; its place unknown again.
    void pointerAt(int x, int y);
    void pointerMoved(double dx, double dy);
    void pointerLost();
    // A finger tapped at (x, y) in the host's steps; its left press and release follow.
    void tap(int x, int y) { mouse_.tap(x, y); }
    // Bits: MOUSE_BUTTON_LEFT, MOUSE_BUTTON_RIGHT.
    void buttonDown(uint16_t bits);
    void buttonUp(uint16_t bits);

    // A game controller (pad 1 or 2): its direction now, each of dx and dy -1, 0 or 1 (both 0:
    // none), from the d-pad or the stick; and its A and B buttons.
    void padDirection(int pad, int dx, int dy);
    void padButton(int pad, PadButton button, bool down);
    // The keys the pad's directions act as (keypad order, gamepad.h).
    void bindPad(int pad, const GamepadKeys& keys);

    // The host lost the keyboard and the pointer: every key and button is up.
    void focusLost();
    // The host's picture must be drawn again whole (uncovered, resized, resumed).
    void repaint() {
        repaintWanted_ = true;
        ++events_;
    }

    // --- what the machine reads -----------------------------------------------------------
    PcKeyboard& keyboard() { return keyboard_; }
    PcMouse& mouse() { return mouse_; }
    uint8_t currentShiftState() const;
    // Events given so far, and mouse events among them.
    uint64_t events() const { return events_; }
    uint64_t mouseEvents() const { return mouseEvents_; }
    bool takeRepaint() {
        const bool wanted = repaintWanted_;
        repaintWanted_ = false;
        return wanted;
    }

  private:
    struct Pad {
        GamepadKeys keys;
        int direction = NO_DIRECTION;  // index into keys, or none
        uint8_t shiftBits = 0;         // a shift key held alone that the direction acts as
    };
    static constexpr int NO_DIRECTION = -1;
    Pad* pad(int number);

    void mouseEvent() {
        ++events_;
        ++mouseEvents_;
    }

    PcKeyboard keyboard_;
    PcMouse mouse_;
    std::optional<uint8_t> reportedShift_;
    std::array<Pad, GAMEPADS> pads_{};
    uint64_t events_ = 0;
    uint64_t mouseEvents_ = 0;
    bool repaintWanted_ = false;
};

}  // namespace quorx::pc
