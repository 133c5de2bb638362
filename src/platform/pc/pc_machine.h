#pragma once
// The one PC machine under every front end. It owns what the program takes from the PC: the
// colour and monochrome text pages, the video mode and CRT status, the PC keyboard with its
// 15-key buffer and shift state, the DOS mouse with its button latch, the clock in PC ticks,
// the blink phase and the random generator; and it alone decides when a read shows the page
// and when and how long a read may wait (idle_rule.h). A host (host.h) gives it only what
// differs between front ends.
#include <cstdint>
#include <functional>

#include "platform/machine.h"
#include "platform/pc/host.h"
#include "platform/pc/idle_rule.h"
#include "platform/pc/pc_input.h"
#include "platform/pc/random.h"

namespace quorx::pc {

class PcMachine : public Machine {
  public:
    // The longest wait of an idle read, should anything that ought to end it be missed.
    static constexpr uint64_t LONGEST_IDLE_WAIT_MICROS = 1'000'000;

    explicit PcMachine(Host& host);

    TextPage& colorMemory() override { return color_; }
    TextPage& monochromeMemory() override { return mono_; }
    int videoMode() override { return 3; }
    uint8_t readCrtStatus() override { return 0; }  // never busy
    KeyCode takeKey() override;
    uint8_t shiftState() override;
    uint32_t clockTicks() override;
    void seedRandom(float seed) override;
    float randomUnit() override { return random_.unit(); }
    void mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) override;
    std::optional<TapCell> tapOfLastRead() override { return input_.mouse().tapOfLastRead(); }
    void bindGamepad(int pad, const GamepadKeys& keys) override { input_.bindPad(pad, keys); }
    // The host holds the pointer while player 1 steers by the mouse.
    void mouseSteering(bool steering) override;
    void playerTwoInMatch(bool playing) override { host_.playerTwoInMatch(playing); }
    // Shows the last page; a host that holds the farewell keeps it until a key or a click.
    [[noreturn]] void endProgram(int status) override;

    PcInput& input() { return input_; }

  private:
    // Shows the page if it changed, the blink phase turned while something blinks, or the
    // host asked for a repaint.
    void present();
    // Shows the page and takes the events that have come, without waiting.
    void refresh();
    // A read that found nothing new: waits if the idle rule allows, until the next thing that
    // can give the program something new.
    void idleWait();
    uint64_t waitDeadline();
    unsigned unread();
    void counted(Read kind, bool news);
    void farewell();
    uint32_t currentTicks() { return ticksOfDay(host_.timeOfDayMicros()); }
    uint16_t buttonsNow();

    Host& host_;
    PcInput input_;
    IdleRule idle_;
    Pcg32 random_;
    TextPage color_;
    TextPage mono_;
    uint64_t shownVersion_ = 0;
    bool shownOnce_ = false;
    bool repaintPending_ = false;
    int shownPhase_ = 0;
    bool blinks_ = false;  // some cell of the page blinks
    uint64_t blinksVersion_ = UINT64_MAX;
    uint32_t lastTicks_ = TICKS_PER_DAY;
    uint8_t lastShift_ = 0;
    uint64_t mouseEventsRead_ = 0;
    bool holding_ = false;  // the host holds the pointer
};

// Runs the program on the machine and returns the status it ends with: the program's own end,
// or 0 when it returns.
int runToEnd(PcMachine& machine, const std::function<void(Machine&)>& program);

}  // namespace quorx::pc
