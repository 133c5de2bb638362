#pragma once
// A machine for tests: scripted keys, shift states and mouse readings at given times, a clock
// that moves on a little at every call, a fixed sequence of random numbers, inspectable video
// memory, and endProgram as an exception. The clock runs in microseconds since midnight.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/pc/key_buffer.h"
#include "platform/pc/random.h"
#include "platform/pc_clock.h"

namespace quorx::fake {

using quorx::MICROS_PER_DAY;
using quorx::MICROS_PER_SECOND;
constexpr uint64_t seconds(double s) {
    return static_cast<uint64_t>(s * 1e6);
}

// Thrown by endProgram.
struct ProgramEnded {
    int status;
};

// Thrown when the fake clock passes its limit: a script ran out of input.
struct ScriptTimeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MouseReading {
    int16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
    std::optional<TapCell> tap{};  // the left press is a finger's tap on this cell
};

class FakeMachine : public Machine {
  public:
    FakeMachine();

    // --- script -------------------------------------------------------------------------
    // The clock starts at 12:00 unless set; every machine call moves it on by `callStep`.
    void setTime(uint64_t microsSinceMidnight) { now_ = microsSinceMidnight; }
    void setCallStep(uint64_t micros) { callStep_ = micros; }
    // Fake time allowed past the start before the run fails with ScriptTimeout.
    void setTimeLimit(uint64_t micros) { limit_ = now_ + micros; }
    uint64_t now() const { return now_; }

    // Keys typed now (one key per character of `keys`), or at a time.
    void typeKeys(std::string_view keys);
    void typeKey(const KeyCode& key);
    void typeKeyAt(uint64_t micros, const KeyCode& key);
    // The shift-state byte from a time on.
    void setShiftState(uint8_t state) { shiftState_ = state; }
    void setShiftStateAt(uint64_t micros, uint8_t state);

    void setMousePresent(bool present) { mousePresent_ = present; }
    // The mouse from a time on: buttons and position.
    void setMouse(int16_t buttons, int16_t x, int16_t y) { mouse_ = {buttons, x, y}; }
    void setMouseAt(uint64_t micros, MouseReading reading);
    // Readings handed out one per read (function 3), before the timed state is used again.
    void queueMouseReadings(std::vector<MouseReading> readings);

    // Called on every clock read, after the clock has moved on: lets a test watch the page
    // between the program's waits.
    void setClockHook(std::function<void(FakeMachine&)> hook) { clockHook_ = std::move(hook); }
    // Called with every key that a keyboard poll hands out (not with empty polls): lets a test
    // see the page as it stood while the program waited for that key.
    void setKeyHook(std::function<void(FakeMachine&, const KeyCode&)> hook) {
        keyHook_ = std::move(hook);
    }

    // Random numbers: these values first, then a fixed generator.
    void setRandomSequence(std::vector<float> values);
    void setVideoMode(int mode) { videoMode_ = mode; }

    // --- inspection ---------------------------------------------------------------------
    TextPage& page() { return color_; }
    // CP437 bytes of n cells from (row, column).
    std::string text(int row, int column, int n) const { return color_.text(row, column, n); }
    // The same as UTF-8 glyphs, for readable assertions ("██").
    std::string glyphs(int row, int column, int n) const;
    uint8_t attribute(int row, int column) const { return color_.attribute(row, column); }
    std::size_t pendingKeys() const { return buffer_.size() + timedKeys_.size(); }
    int randomDraws() const { return randomDraws_; }
    std::optional<float> lastSeed() const { return seed_; }
    // Every mouse-interrupt call made, by function number (ax).
    const std::vector<uint16_t>& mouseCalls() const { return mouseCalls_; }
    MouseReading mouseNow() const { return mouse_; }
    int crtStatusReads() const { return crtReads_; }

    // --- Machine ------------------------------------------------------------------------
    TextPage& colorMemory() override { return color_; }
    TextPage& monochromeMemory() override { return mono_; }
    int videoMode() override { return videoMode_; }
    uint8_t readCrtStatus() override;
    KeyCode takeKey() override;
    uint8_t shiftState() override;
    uint32_t clockTicks() override;
    void seedRandom(float seed) override { seed_ = seed; }
    float randomUnit() override;
    void mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) override;
    std::optional<TapCell> tapOfLastRead() override { return tapRead_; }
    void bindGamepad(int pad, const GamepadKeys& keys) override {
        if (pad >= 1 && pad <= GAMEPADS) gamepadKeys_[static_cast<std::size_t>(pad - 1)] = keys;
    }
    void mouseSteering(bool steering) override {
        if (steering != steering_) steeringChanges_.push_back(steering);
        steering_ = steering;
    }
    void playerTwoInMatch(bool playing) override { playerTwoInMatch_.push_back(playing); }
    [[noreturn]] void endProgram(int status) override { throw ProgramEnded{status}; }
    // Whether the program says player 1 steers by the mouse now, and each change it made.
    bool steering() const { return steering_; }
    const std::vector<bool>& steeringChanges() const { return steeringChanges_; }
    // What the program told of matches with a second player, in order.
    const std::vector<bool>& playerTwoInMatchCalls() const { return playerTwoInMatch_; }
    // The keys the program last bound each pad to.
    const GamepadKeys& gamepadKeys(int pad) const {
        return gamepadKeys_[static_cast<std::size_t>(pad - 1)];
    }

  private:
    void advance();

    TextPage color_;
    TextPage mono_;
    std::array<GamepadKeys, GAMEPADS> gamepadKeys_{};
    bool steering_ = false;
    std::vector<bool> steeringChanges_;
    std::vector<bool> playerTwoInMatch_;
    int videoMode_ = 3;
    uint64_t now_ = 12 * 3600 * MICROS_PER_SECOND;
    uint64_t callStep_ = 500;
    uint64_t limit_;
    pc::KeyBuffer buffer_;
    std::deque<std::pair<uint64_t, KeyCode>> timedKeys_;
    uint8_t shiftState_ = 0;
    std::deque<std::pair<uint64_t, uint8_t>> timedShifts_;
    bool mousePresent_ = true;
    MouseReading mouse_{0, MOUSE_HOME_X, MOUSE_HOME_Y};
    std::deque<std::pair<uint64_t, MouseReading>> timedMouse_;
    std::deque<MouseReading> mouseReadings_;
    std::vector<uint16_t> mouseCalls_;
    std::optional<TapCell> tapRead_;
    std::deque<float> randomValues_;
    pc::Pcg32 random_{12345};
    int randomDraws_ = 0;
    std::optional<float> seed_;
    int crtReads_ = 0;
    std::function<void(FakeMachine&)> clockHook_;
    std::function<void(FakeMachine&, const KeyCode&)> keyHook_;
};

}  // namespace quorx::fake
