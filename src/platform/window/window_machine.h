#pragma once
// The machine in a window of its own (SDL2): the text page drawn as the VGA drew it, the whole
// keyboard with Shift, Ctrl and Alt held alone, and the mouse as the DOS driver gave it.
//
// As in the terminal, every read of the keyboard, the shift state, the mouse or the clock first
// shows the page if it changed (or a blink phase turned), then takes the events that came; a
// read that finds nothing new waits for events (SDL_WaitEventTimeout) until the next tick of the
// PC's clock at most, so that the program's polling loops never spin.
#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/machine.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_mouse.h"
#include "platform/vga/vga_renderer.h"
#include "platform/pc/random.h"
#include "platform/window/sdl_window.h"

namespace quorx::window {

// Thrown by endProgram and by closing the window; runWindowMachine returns its status.
struct WindowExit {
    int status;
};

class WindowMachine : public Machine {
  public:
    // The longest wait of a read that found nothing new: a little over one PC tick.
    static constexpr int MAX_IDLE_WAIT_MS = 60;
    // A program that read the clock at most this many ticks ago is taken to be in a loop that
    // reads it.
    static constexpr uint32_t CLOCK_LOOP_TICKS = 2;
    // Reads of the clock in a row that get the time at once; those after them wait.
    static constexpr int CLOCK_READS_AT_ONCE = 2;

    WindowMachine();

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
    // Status 0 is the farewell: the page stays in the window, as it stayed on the PC's screen
    // after the program ended, until a key, a click or closing the window. Throws WindowExit.
    [[noreturn]] void endProgram(int status) override;

    SdlWindow& window() { return window_; }
    // Shows the page now if anything changed; true if the window was drawn.
    bool present();
    // Takes every event that has come, after waiting up to timeoutMs for the first. True if any
    // came.
    bool pump(int timeoutMs);
    // How long a read that finds nothing new would wait now, in milliseconds.
    int idleWaitMs() const;

  private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleMotion(const SDL_MouseMotionEvent& event);
    // The program reads both the mouse and the clock, as a match does while it runs.
    bool playing() const;
    void idleWait();
    [[noreturn]] void farewell();

    SdlWindow window_;
    vga::VgaRenderer renderer_;
    pc::PcKeyboard keyboard_;
    pc::PcMouse mouse_;
    Pcg32 random_;
    TextPage color_;
    TextPage mono_;
    bool repaint_ = true;
    bool pointerOver_ = false;  // the system pointer is over the window
    bool focused_ = true;       // the window has the keyboard
    // While a match runs the pointer is held in the window (taken back to the middle before it
    // can leave) and moves the mouse by its motion alone, so steering never comes to an edge.
    bool holding_ = false;
    double carryX_ = 0;  // motion of less than an image pixel, kept for the next event
    double carryY_ = 0;
    uint32_t mouseReadTicks_ = TICKS_PER_DAY;
    uint8_t lastShift_ = 0;
    uint64_t mouseEvents_ = 0;
    uint64_t mouseEventsRead_ = 0;
    uint32_t lastTicks_ = TICKS_PER_DAY;
    int clockReadsInARow_ = 0;  // with no other read and no change of the page between
    uint64_t versionAtClockRead_ = 0;
};

// Opens the window, runs the program in it and closes it however the program ends. Returns the
// exit status; a window that cannot be opened gives one line on the error output and 1.
int runInWindow(const std::function<void(Machine&)>& program);

}  // namespace quorx::window
