#pragma once
// The PC's keyboard and its BIOS, fed by a front end's key events: physical keys going down,
// repeating and coming up, and the characters the player's layout types. It keeps the 15-key
// type-ahead buffer and the shift-state byte as the BIOS does.
//
// Keys that type a character of the layout (letters, digits, punctuation) take their key from
// the character, so that a layout other than US types what its keys show; every other key, and
// any key with Ctrl or left Alt held, takes its key from the physical key as the BIOS does.
// Hosts give the character in one of two ways:
//  - with the key-down (a browser's keydown has it in `key`): keyDown(key, repeat, character);
//  - after it, in a text event of its own (SDL): keyDown(key, repeat), then typed(character).
//    A layout key then waits for its character; the key-down, key-up or read that comes next
//    ends the wait (a dead key types nothing).
// Right Alt is Alt in the shift state, and is AltGr for the layout keys: a character that the
// key does not type on a US keyboard is typed; otherwise the key is Alt with the key.
// A character that the PC has no key for (not in CP437: Russian, Greek, Hebrew, Arabic
// letters) types what the physical key types on a US keyboard instead.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/key_buffer.h"
#include "platform/pc/physical_keys.h"

namespace quorx::pc {

class PcKeyboard {
  public:
    // `repeat`: the typematic repeat of a key held down (it types again; a lock does not turn).
    void keyDown(PcKey key, bool repeat = false);
    // `character` 0: the key types no character of its own (a dead key, or a key of no text).
    void keyDown(PcKey key, bool repeat, char32_t character);
    void typed(char32_t character);
    // A text event as UTF-8 (SDL's form): its first character, as typed(); broken UTF-8 types
    // nothing.
    void typedUtf8(std::string_view text);
    void keyUp(PcKey key);
    // A key as the BIOS gives it, from a host that reads keys rather than physical keys (a
    // terminal): straight into the type-ahead buffer.
    void putKey(const KeyCode& key) {
        endWait(0);
        put(key);
    }
    // Every key up at once: the window or page lost the keyboard, and the key-ups will not come.
    void releaseAll();
    // The lock states as the system has them (front ends pass them with each event they get).
    void setLocks(bool capsLock, bool numLock);

    // The oldest key of the type-ahead buffer, or "" when it is empty. Both end a wait for a
    // character, as every event the front end had is in by the time the program reads.
    KeyCode takeKey();
    bool hasKey();
    // Bit 0 right Shift, bit 1 left Shift, bit 2 Ctrl, bit 3 Alt.
    uint8_t shiftState() const;
    bool held(PcKey key) const { return held_[key % PC_KEY_COUNT]; }

  private:
    void press(PcKey key, bool repeat);
    void endWait(char32_t character);
    void put(const KeyCode& key);
    KeyCode layoutKey(PcKey key, char32_t character, uint8_t shifts) const;

    std::array<bool, PC_KEY_COUNT> held_{};
    KeyBuffer buffer_;
    bool capsLock_ = false;
    bool numLock_ = false;
    PcKey waiting_ = PC_NONE;  // a layout key that waits for its character
    bool waitingAltGr_ = false;
    uint8_t waitingShifts_ = 0;  // the shift keys held as it went down
};

}  // namespace quorx::pc
