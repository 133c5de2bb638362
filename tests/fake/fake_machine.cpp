/*
 * Plays a scripted machine to the program under test. Scripted input waits in time-ordered queues,
 * and the polls for keys, shift state, clock and mouse each move the fake time on first, then
 * answer from whatever has fallen due. Time passes only through those polls, so a waiting loop in
 * the program drives its own script forward until input arrives or the limit throws.
 */
#include "fake/fake_machine.h"

#include <algorithm>

#include "platform/cp437.h"

namespace quorx::fake {

// The limit is an absolute time, one hour past the noon start; moving the clock with setTime
// leaves it where it was.
FakeMachine::FakeMachine() : limit_(now_ + seconds(3600)) {}

// With the default step of 500, a key set 1200 microseconds ahead reaches the buffer on the third
// call, at 1500.
void FakeMachine::advance() {
    now_ += callStep_;
    // Thrown before delivery, so events due at this step stay queued.
    if (now_ > limit_) throw ScriptTimeout("fake clock passed its limit: the script ran out");
    while (!timedKeys_.empty() && timedKeys_.front().first <= now_) {
        buffer_.push(timedKeys_.front().second);
        timedKeys_.pop_front();
    }
    // When several states are due at once, the last one wins; keys above are all kept.
    while (!timedShifts_.empty() && timedShifts_.front().first <= now_) {
        shiftState_ = timedShifts_.front().second;
        timedShifts_.pop_front();
    }
    while (!timedMouse_.empty() && timedMouse_.front().first <= now_) {
        mouse_ = timedMouse_.front().second;
        timedMouse_.pop_front();
    }
}

void FakeMachine::typeKeys(std::string_view keys) {
    for (char c : keys) buffer_.push(charKey(c));
}

void FakeMachine::typeKey(const KeyCode& key) {
    buffer_.push(key);
}

void FakeMachine::typeKeyAt(uint64_t micros, const KeyCode& key) {
    // upper_bound places an entry after those of equal time, so ties play in the order they were
    // scripted.
    auto it = std::upper_bound(timedKeys_.begin(), timedKeys_.end(), micros,
                               [](uint64_t t, const auto& e) { return t < e.first; });
    timedKeys_.insert(it, {micros, key});
}

void FakeMachine::setShiftStateAt(uint64_t micros, uint8_t state) {
    auto it = std::upper_bound(timedShifts_.begin(), timedShifts_.end(), micros,
                               [](uint64_t t, const auto& e) { return t < e.first; });
    timedShifts_.insert(it, {micros, state});
}

void FakeMachine::setMouseAt(uint64_t micros, MouseReading reading) {
    auto it = std::upper_bound(timedMouse_.begin(), timedMouse_.end(), micros,
                               [](uint64_t t, const auto& e) { return t < e.first; });
    timedMouse_.insert(it, {micros, reading});
}

void FakeMachine::queueMouseReadings(std::vector<MouseReading> readings) {
    for (auto& r : readings) mouseReadings_.push_back(r);
}

void FakeMachine::setRandomSequence(std::vector<float> values) {
    randomValues_.assign(values.begin(), values.end());
}

std::string FakeMachine::glyphs(int row, int column, int n) const {
    return toUtf8(text(row, column, n));
}

uint8_t FakeMachine::readCrtStatus() {
    ++crtReads_;
    return 0;
}

KeyCode FakeMachine::takeKey() {
    advance();
    KeyCode key = buffer_.pop();
    // The key has already left the buffer when the hook runs; empty polls skip it.
    if (keyHook_ && !key.empty()) keyHook_(*this, key);
    return key;
}

uint8_t FakeMachine::shiftState() {
    advance();
    return shiftState_;
}

uint32_t FakeMachine::clockTicks() {
    advance();
    // Runs before the ticks are computed, so a time set by the hook shows in the result.
    if (clockHook_) clockHook_(*this);
    return ticksOfDay(now_);
}

float FakeMachine::randomUnit() {
    ++randomDraws_;
    if (!randomValues_.empty()) {
        float v = randomValues_.front();
        randomValues_.pop_front();
        return v;
    }
    return random_.unit();
}

void FakeMachine::mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) {
    advance();
    mouseCalls_.push_back(in.ax);
    out = in;
    // Without a mouse, calls are still recorded, and all but a reset hand the registers back
    // unchanged.
    if (!mousePresent_) {
        if (in.ax == MOUSE_FUNCTION_RESET) out.ax = 0;
        return;
    }
    switch (in.ax) {
        case MOUSE_FUNCTION_RESET:
            out.ax = MOUSE_DRIVER_PRESENT;
            out.bx = 2;
            break;
        case MOUSE_FUNCTION_READ:
            if (!mouseReadings_.empty()) {
                // A queued reading replaces the current state, even one just delivered by time,
                // and persists after the queue empties.
                mouse_ = mouseReadings_.front();
                mouseReadings_.pop_front();
            }
            out.bx = static_cast<uint16_t>(mouse_.buttons);
            tapRead_ = (mouse_.buttons & MOUSE_BUTTON_LEFT) ? mouse_.tap : std::nullopt;
            out.cx = static_cast<uint16_t>(mouse_.x);
            out.dx = static_cast<uint16_t>(mouse_.y);
            break;
        case MOUSE_FUNCTION_SET_POSITION:
            mouse_.x = static_cast<int16_t>(in.cx);
            mouse_.y = static_cast<int16_t>(in.dx);
            break;
        default:
            break;
    }
}

}  // namespace quorx::fake
