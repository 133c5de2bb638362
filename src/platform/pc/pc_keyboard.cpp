#include "platform/pc/pc_keyboard.h"

#include "platform/pc/bios_keys.h"

namespace quorx::pc {
namespace {

// The first code point of UTF-8 text, or 0 when the text is empty or does not start with a
// whole, well-formed character.
char32_t firstCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < static_cast<std::size_t>(length)) return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return c;
}

}  // namespace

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
    if (waiting_ != PC_NONE) endWait(character);
}

void PcKeyboard::typedUtf8(std::string_view text) {
    typed(firstCodePoint(text));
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
        return;
    }
    put(biosKey(key, shifts, capsLock_, numLock_));
}

void PcKeyboard::endWait(char32_t character) {
    if (waiting_ == PC_NONE) return;
    const PcKey key = waiting_;
    waiting_ = PC_NONE;
    if (!waitingAltGr_) {
        put(plainCharKey(character));
        return;
    }
    // With AltGr, a character that the US keyboard's key does not give is the layout's own.
    const auto us = [key](bool shift) {
        return static_cast<char32_t>(static_cast<unsigned char>(usCharacter(key, shift, false)));
    };
    if (character != 0 && character != us(false) && character != us(true)) {
        put(plainCharKey(character));
    } else {
        put(biosKey(key, SHIFT_BIT_ALT, capsLock_, numLock_));
    }
}

void PcKeyboard::put(const KeyCode& key) {
    if (!key.empty()) buffer_.push(key);  // a full buffer drops the key, as the PC's did
}

}  // namespace quorx::pc
