#pragma once
// The window front end is a module of its own, loaded only when a window is to open: SDL2 and
// the fifty libraries it brings are then mapped for the window alone, and a run in the terminal
// (or one that only answers --version) starts as lean as the game. The module exports two
// entries: one runs the program in the window as the terminal's host runs it in the terminal,
// the other ends the window's wait from any thread (network play's seats).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace quorx::pc {
class Seats;
}
namespace quorx::net {
struct Hello;
}
namespace quorx::seat {
class SeatLink;
}

namespace quorx::app {

// Opens the window, runs the program in it (with `seats` beside it, and `title` the window's,
// where given) and returns the exit status.
using WindowRun = int(const std::function<void(Machine&)>& program, pc::Seats* seats,
                      const std::string& title);
// Ends the window's wait for events, from any thread; nothing while no window is open.
using WindowWake = void();
// Takes a seat at a host in the window (`quorx --join ... --window`): says `hello` over `link`,
// whose messages wake the window through WindowWake, and shows the host's page in a window
// titled `title` until the seat ends; returns the exit status. Network play's builds only.
using WindowSeat = int(seat::SeatLink& link, const net::Hello& hello, const std::string& title);
constexpr const char* WINDOW_RUN = "quorx_run_in_window";
constexpr const char* WINDOW_WAKE = "quorx_wake_window";
constexpr const char* WINDOW_SEAT = "quorx_seat_in_window";
constexpr const char* WINDOW_MODULE = "quorx-window.so";

// Where the module may lie, in the order it is looked for: where an install puts it,
// `installedRelative` to the binary's folder, then beside the binary (a build tree). `binary` is
// the binary's own path; none when it is not known.
std::vector<std::string> windowModulePlaces(const std::string& binary,
                                            const std::string& installedRelative);

// The path of the running binary (/proc/self/exe); empty when it cannot be read.
std::string runningBinary();

class WindowModule {
  public:
    // Loads the module from the first of `places` that exists; the places this binary's own
    // module may lie in when none are given.
    WindowModule();
    explicit WindowModule(const std::vector<std::string>& places);
    // The module stays loaded to the end of the program: SDL's libraries may still run at exit.
    ~WindowModule() = default;
    WindowModule(const WindowModule&) = delete;
    WindowModule& operator=(const WindowModule&) = delete;

    bool loaded() const { return run_ != nullptr; }
    // Why it is not loaded: one line.
    const std::string& error() const { return error_; }

    // Only when loaded.
    int run(const std::function<void(Machine&)>& program, pc::Seats* seats = nullptr,
            const std::string& title = "") const {
        return run_(program, seats, title);
    }
    void wake() const {
        if (wake_ != nullptr) wake_();
    }
    // Whether the module can take a seat (built with network play), and taking it.
    bool seats() const { return seat_ != nullptr; }
    int seat(seat::SeatLink& link, const net::Hello& hello, const std::string& title) const {
        return seat_(link, hello, title);
    }

  private:
    WindowRun* run_ = nullptr;
    WindowWake* wake_ = nullptr;
    WindowSeat* seat_ = nullptr;
    std::string error_;
};

// Loads the module from `places` (this binary's own where none are given) and runs the
// program through it. A module that is not there or cannot be loaded gives one line on `err`
// and 1.
int runWindowModule(const std::function<void(Machine&)>& program, std::ostream& err,
                    const std::vector<std::string>& places = {});

}  // namespace quorx::app
