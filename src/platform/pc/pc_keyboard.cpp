#include "platform/pc/pc_keyboard.h"

#include "platform/pc/bios_keys.h"
#include "platform/utf8.h"

namespace quorx::pc {
void PcKeyboard::keyDown(PcKey key, bool repeat) {
    if (key == PC_NONE) return;
    endWait(0);
    press(key, repeat);
}

void PcKeyboard::keyDown(PcKey key, bool repeat, char32_t character) {
    keyDown(key, repeat);
    endWait(character);
}

void PcKeyboard::typed(char32_t character) {
    // Text that finds no key waiting is dropped: its key was buffered at the key-down, and would
    // otherwise type twice.
    if (waiting_ != PC_NONE) endWait(character);
}

void PcKeyboard::typedUtf8(std::string_view text) {
    std::size_t at = 0;
    typed(text.empty() ? 0 : decodeUtf8(text, at).value_or(0));
}

void PcKeyboard::keyUp(PcKey key) {
    if (key == PC_NONE) return;
    endWait(0);
    held_[key % PC_KEY_COUNT] = false;
}

void PcKeyboard::releaseAll() {
    endWait(0);
    held_.fill(false);
}

void PcKeyboard::setLocks(bool capsLock, bool numLock) {
    capsLock_ = capsLock;
    numLock_ = numLock;
}

bool PcKeyboard::hasKey() {
    endWait(0);
    return !buffer_.empty();
}

KeyCode PcKeyboard::takeKey() {
    endWait(0);
    return buffer_.pop();
}

uint8_t PcKeyboard::shiftState() const {
    uint8_t bits = 0;
    for (PcKey key :
         {PC_RIGHT_SHIFT, PC_LEFT_SHIFT, PC_LEFT_CTRL, PC_RIGHT_CTRL, PC_LEFT_ALT, PC_RIGHT_ALT}) {
        if (held(key)) bits |= shiftBitOf(key);
    }
    return bits;
}

void PcKeyboard::press(PcKey key, bool repeat) {
    key %= PC_KEY_COUNT;
    if (!repeat) {
        if (key == PC_CAPS_LOCK) capsLock_ = !capsLock_;
        if (key == PC_NUM_LOCK) numLock_ = !numLock_;
    }
    held_[key] = true;
    if (shiftBitOf(key) != 0) return;
    const uint8_t shifts = shiftState();
    const bool altGr = held(PC_RIGHT_ALT);
    const bool plainAlt = held(PC_LEFT_ALT);
    const bool ctrlOnly = (shifts & SHIFT_BIT_CTRL) && !altGr && !plainAlt;
    if (isLayoutKey(key) && !plainAlt && !ctrlOnly) {
        waiting_ = key;
        waitingAltGr_ = altGr;
        waitingShifts_ = shifts;
        return;
    }
    put(biosKey(key, shifts, capsLock_, numLock_));
}

void PcKeyboard::endWait(char32_t character) {
    if (waiting_ == PC_NONE) return;
    const PcKey key = waiting_;
    waiting_ = PC_NONE;
    if (!waitingAltGr_) {
        if (character != 0) put(layoutKey(key, character, waitingShifts_));  // 0: a dead key
        return;
    }
    // With AltGr, a character that the US keyboard's key does not give is the layout's own.
    const auto us = [key](bool shift) {
        return static_cast<char32_t>(static_cast<unsigned char>(usCharacter(key, shift, false)));
    };
    if (character != 0 && character != us(false) && character != us(true)) {
        put(layoutKey(key, character, SHIFT_BIT_ALT));
    } else {
        put(biosKey(key, SHIFT_BIT_ALT, capsLock_, numLock_));
    }
}

// A character the PC has no key for (a Cyrillic, Greek, Hebrew or Arabic letter, a sign CP437
// lacks) types what its physical key types on a US keyboard with the same shift keys, so that
// first letters, the players' keys and the controls screen work on every layout; a character
// CP437 has (AZERTY's a, German ö) stays itself.
KeyCode PcKeyboard::layoutKey(PcKey key, char32_t character, uint8_t shifts) const {
    const KeyCode typed = plainCharKey(character);
    return typed.empty() ? biosKey(key, shifts, capsLock_, numLock_) : typed;
}

void PcKeyboard::put(const KeyCode& key) {
    if (!key.empty()) buffer_.push(key);  // a full buffer drops the key, as the PC's did
}

}  // namespace quorx::pc
