// The window front end's module (quorx-window.so): its entries, which the game's binary looks
// up when it opens a window (app/window_module.h): the game in the window, the wake-up, and with
// network play a seat at a host.
#include <type_traits>

#include "app/window_module.h"
#include "platform/window/window_host.h"
#ifdef QUORX_WITH_NETWORK
#include <exception>
#include <iostream>
#include <string_view>

#include "platform/pc/system_clock.h"
#include "platform/seat/seat_loop.h"
#include "platform/seats/host_screen.h"
#endif

extern "C" [[gnu::visibility("default")]] int quorx_run_in_window(
    const std::function<void(quorx::Machine&)>& program, quorx::pc::Seats* seats,
    const std::string& title) {
    return quorx::window::runInWindow(program, seats, title);
}

extern "C" [[gnu::visibility("default")]] void quorx_wake_window() {
    quorx::window::WindowHost::wake();
}

#ifdef QUORX_WITH_NETWORK
// A seat's screen is the window's own host, as the terminal joiner's is the terminal's: the
// host's page drawn as the game's window draws it, its keys the seat's controls.
extern "C" [[gnu::visibility("default")]] int quorx_seat_in_window(quorx::seat::SeatLink& link,
                                                                   const quorx::net::Hello& hello,
                                                                   const std::string& title) {
    using quorx::window::WindowHost;
    try {
        WindowHost host;
        host.window().setTitle(title);
        quorx::seats::HostScreen screen(
            host, [] { WindowHost::wake(); },
            [](std::string_view line) { std::cerr << "quorx: " << line << "\n"
                                                  << std::flush; });
        return quorx::seat::runSeat(screen, link, hello, [] { return quorx::pc::steadyMicros(); });
    } catch (const quorx::pc::ProgramExit& exit) {
        return exit.status;
    } catch (const std::exception& e) {
        std::cerr << "quorx: " << e.what() << "\n";
        return 1;
    }
}

static_assert(std::is_same_v<decltype(quorx_seat_in_window), quorx::app::WindowSeat>,
              "the entry the binary looks up");
#endif

static_assert(std::is_same_v<decltype(quorx_run_in_window), quorx::app::WindowRun>,
              "the entry the binary looks up");
static_assert(std::is_same_v<decltype(quorx_wake_window), quorx::app::WindowWake>,
              "the entry the binary looks up");
