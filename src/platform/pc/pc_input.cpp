#include "platform/pc/pc_input.h"

#include <algorithm>

namespace quorx::pc {

void PcInput::typedKey(const KeyCode& key) {
    keyboard_.putKey(key);
    ++events_;
}

void PcInput::keyDown(PcKey key, bool repeat, char32_t character) {
    keyboard_.keyDown(key, repeat, character);
    ++events_;
}

void PcInput::keyDownBeforeText(PcKey key, bool repeat) {
    keyboard_.keyDown(key, repeat);
    ++events_;
}

void PcInput::text(std::string_view utf8) {
    keyboard_.typedUtf8(utf8);
    ++events_;
}

void PcInput::keyUp(PcKey key) {
    keyboard_.keyUp(key);
    ++events_;
}

void PcInput::locks(bool capsLock, bool numLock) {
    keyboard_.setLocks(capsLock, numLock);
}

void PcInput::shiftState(uint8_t state) {
    if (reportedShift_ == state) return;  // a host that polls it says the same again and again
    reportedShift_ = state;
    ++events_;
}

uint8_t PcInput::currentShiftState() const {
    uint8_t bits = reportedShift_ ? *reportedShift_ : keyboard_.shiftState();
    for (const Pad& p : pads_) bits |= p.shiftBits;
    return bits;
}

PcInput::Pad* PcInput::pad(int number) {
    if (number < 1 || number > GAMEPADS) return nullptr;
    return &pads_[static_cast<std::size_t>(number - 1)];
}

void PcInput::bindPad(int number, const GamepadKeys& keys) {
    if (Pad* p = pad(number)) p->keys = keys;
}

// A new direction acts as its key pressed once (a snake keeps going, so nothing repeats); a
// direction bound to Shift, Ctrl or Alt held alone holds that bit for as long as it lasts.
void PcInput::padDirection(int number, int dx, int dy) {
    Pad* p = pad(number);
    if (!p) return;
    // The keypad's order, from the nine places of (dx, dy); the middle is none.
    constexpr int KEYPAD_INDEX[9] = {0, 1, 2, 3, NO_DIRECTION, 4, 5, 6, 7};
    const int direction = KEYPAD_INDEX[(std::clamp(dy, -1, 1) + 1) * 3 + std::clamp(dx, -1, 1) + 1];
    if (direction == p->direction) return;
    p->direction = direction;
    p->shiftBits = 0;
    ++events_;
    if (direction == NO_DIRECTION) return;
    const KeyCode& key = p->keys[static_cast<std::size_t>(direction)];
    if (isShiftKey(key))
        p->shiftBits = heldShiftBit(key);
    else
        keyboard_.putKey(key);
}

void PcInput::padButton(int number, PadButton button, bool down) {
    if (!pad(number) || !down) return;
    keyboard_.putKey(charKey(button == PadButton::A ? KEY_ENTER : KEY_ESCAPE));
    ++events_;
}

void PcInput::pointerAt(int x, int y) {
    mouse_.pointerAt(x, y);
    mouseEvent();
}

void PcInput::pointerMoved(double dx, double dy) {
    mouse_.pointerMoved(dx, dy);
    mouseEvent();
}

void PcInput::pointerLost() {
    mouse_.forgetPointer();
}

void PcInput::buttonDown(uint16_t bits) {
    mouse_.press(bits);
    mouseEvent();
}

void PcInput::buttonUp(uint16_t bits) {
    mouse_.release(bits);
    mouseEvent();
}

void PcInput::focusLost() {
    keyboard_.releaseAll();
    mouse_.releaseAll();
    mouse_.forgetPointer();
    mouseEvent();
}

}  // namespace quorx::pc
