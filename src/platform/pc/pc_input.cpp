#include "platform/pc/pc_input.h"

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
    reportedShift_ = state;
    ++events_;
}

uint8_t PcInput::currentShiftState() const {
    return reportedShift_ ? *reportedShift_ : keyboard_.shiftState();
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
