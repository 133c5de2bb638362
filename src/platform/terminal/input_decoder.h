#pragma once
// Terminal input bytes to the program's keys and the mouse's reports. Pure: the caller passes
// the time, so a lone ESC becomes the Escape key once ESC_TIMEOUT_MS have passed without more.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/key_code.h"
#include "platform/terminal/modifier_keys.h"

namespace quorx::terminal {

constexpr uint64_t ESC_TIMEOUT_MS = 30;

struct KittyKey;

// A mouse report (SGR, modes 1003 and 1006, or X10), cells counted from 1. Buttons come from
// presses and releases only: what a motion report says of the buttons differs by terminal
// (xterm: 3 with none held; rxvt-unicode: the last button pressed, held or not), so a motion
// carries no button.
struct MouseReport {
    enum class Kind { PRESS, RELEASE, MOTION };
    static constexpr int UNKNOWN_BUTTON = 3;

    int column = 1;
    int row = 1;
    Kind kind = Kind::MOTION;
    // For a press or a release: 0 left, 1 middle, 2 right; UNKNOWN_BUTTON for a release that
    // does not say which (X10) and for every motion.
    int button = UNKNOWN_BUTTON;
};

struct InputEvent {
    enum class Kind {
        KEY,                // `key` goes to the type-ahead buffer
        MOUSE,              // `mouse`
        SHIFT_STATE,        // `shiftState`: the PC's shift-state bits, from modifier key events
        KITTY_FLAGS,        // reply to CSI ? u: the keyboard protocol is there; flags in `value`
        DEVICE_ATTRIBUTES,  // reply to CSI c (the fence after the protocol query)
        INTERRUPT,          // Ctrl+C as a key: the program must end cleanly
        SUSPEND,            // Ctrl+Z as a key
    };
    Kind kind = Kind::KEY;
    KeyCode key;
    MouseReport mouse;
    uint8_t shiftState = 0;
    int value = 0;
};

class InputDecoder {
  public:
    // Longest sequence kept; a longer one is read past to its end and dropped.
    static constexpr std::size_t MAX_SEQUENCE = 128;

    // Decodes the bytes read at time nowMs; events are appended to `out`.
    void feed(std::span<const uint8_t> bytes, uint64_t nowMs, std::vector<InputEvent>& out);
    // Called when no further byte has come: completes what has waited long enough (a lone ESC).
    void idle(uint64_t nowMs, std::vector<InputEvent>& out);
    // When idle() next has something to do, if anything is pending.
    std::optional<uint64_t> deadline() const;
    // Whether keys come in the kitty keyboard protocol's form (changes how modifiers are kept).
    // Turning it off forgets the modifiers held. The shift state goes out only as SHIFT_STATE
    // events, in order with the keys: the host has no other way to it.
    void setKittyActive(bool active);
    // Bytes of an unfinished sequence held back (never more than MAX_SEQUENCE).
    std::size_t pendingBytes() const { return pending_.size(); }

  private:
    enum class State { GROUND, ESCAPE, CSI, SS3, LINUX_FKEY, X10_MOUSE, UTF8, DISCARD };

    void take(uint8_t b, std::vector<InputEvent>& out);
    void ground(uint8_t b, std::vector<InputEvent>& out);
    void escape(uint8_t b, std::vector<InputEvent>& out);
    void sequence(uint8_t b, std::vector<InputEvent>& out);
    void linuxFunctionKey(uint8_t b, std::vector<InputEvent>& out);
    void x10Mouse(uint8_t b, std::vector<InputEvent>& out);
    void utf8(uint8_t b, std::vector<InputEvent>& out);
    void discard(uint8_t b, std::vector<InputEvent>& out);
    void startUtf8(uint8_t lead, bool alt);
    void finishSequence(char final, std::vector<InputEvent>& out);
    void kittyKey(const KittyKey& key, std::vector<InputEvent>& out);
    void abandon(uint8_t b, std::vector<InputEvent>& out);
    void expire(std::vector<InputEvent>& out);
    void emitPrefixEscape(std::vector<InputEvent>& out);
    void emitKey(const KeyCode& key, std::vector<InputEvent>& out);
    void emitShiftState(std::optional<uint8_t> state, std::vector<InputEvent>& out);
    void toGround();

    State state_ = State::GROUND;
    std::vector<uint8_t> pending_;  // the sequence's bytes after its introducer
    uint64_t pendingSince_ = 0;     // when the last byte of a pending sequence came
    bool escapePrefix_ = false;     // an ESC came before this sequence's ESC
    bool utf8Alt_ = false;
    int utf8Remaining_ = 0;
    std::array<char, 4> utf8Bytes_{};  // the character's bytes so far
    std::size_t utf8Length_ = 0;
    bool kittyActive_ = false;
    ModifierKeys modifiers_;
};

}  // namespace quorx::terminal
