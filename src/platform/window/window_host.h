#pragma once
// The window host (SDL2): the text page drawn as the VGA drew it, the whole keyboard with
// Shift, Ctrl and Alt held alone, and the pointer, under the PC machine. It waits with
// SDL_WaitEventTimeout until the machine's deadline and holds the pointer in the window only
// while a match steers by the mouse.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/pc/host.h"
#include "platform/pc/seated_host.h"
#include "platform/vga/vga_renderer.h"
#include "platform/window/gamepads.h"
#include "platform/window/sdl_window.h"

namespace quorx::window {

class WindowHost : public pc::Host {
  public:
    WindowHost();

    pc::MouseCellSteps mouseSteps() const override;
    void pump(uint64_t deadline, pc::PcInput& input) override;
    bool show(const pc::Frame& frame) override;
    // Closes nothing itself: throws ProgramExit, and the window closes as the host goes.
    [[noreturn]] void end(int status, const TextPage& page) override;
    // The farewell stays in the window, as it stayed on the PC's screen after the program
    // ended, until a key, a click or closing the window.
    bool holdsFarewell() const override { return true; }
    void holdPointer(bool held) override;

    SdlWindow& window() { return window_; }
    // Ends the window's wait from any thread (an SDL user event): the network's seats' way in.
    static void wake();

  private:
    void handle(const SDL_Event& event, pc::PcInput& input);
    void handleWindowEvent(const SDL_WindowEvent& event, pc::PcInput& input);
    void handleMouse(const SDL_Event& event, pc::PcInput& input);
    void handleMotion(const SDL_MouseMotionEvent& event, pc::PcInput& input);
    // Whether pointer motion now moves the mouse by itself alone (a match steers by it).
    bool holdingNow() const { return steering_ && focused_ && pointerOver_; }

    SdlWindow window_;
    Gamepads gamepads_;
    vga::VgaRenderer renderer_;
    bool pointerOver_ = false;  // the system pointer is over the window
    bool focused_ = true;       // the window has the keyboard
    bool steering_ = false;     // the machine says a match steers by the mouse
    // While player 1 steers the pointer is held in the window (taken back to the middle before
    // it can leave, or locked where the window system cannot move it) and moves the mouse by
    // its motion alone, so steering never comes to an edge.
    bool holding_ = false;
    static constexpr uint64_t NEVER = UINT64_MAX;
    uint64_t lookedInVainAt_ = NEVER;  // steady clock: when a look found no event
};

// Opens the window, runs the program in it and closes it however the program ends. Returns the
// exit status; a window that cannot be opened gives one line on the error output and 1.
// With `seats`, they sit beside the window (network play), and `title` is the window's.
int runInWindow(const std::function<void(Machine&)>& program, pc::Seats* seats = nullptr,
                const std::string& title = "");

}  // namespace quorx::window
