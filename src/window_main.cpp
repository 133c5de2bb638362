// The window front end's module (quorx-window.so): its two entries, which the game's binary
// looks up when it opens a window (app/window_module.h).
#include <type_traits>

#include "app/window_module.h"
#include "platform/window/window_host.h"

extern "C" [[gnu::visibility("default")]] int quorx_run_in_window(
    const std::function<void(quorx::Machine&)>& program, quorx::pc::Seats* seats,
    const std::string& title) {
    return quorx::window::runInWindow(program, seats, title);
}

extern "C" [[gnu::visibility("default")]] void quorx_wake_window() {
    quorx::window::WindowHost::wake();
}

static_assert(std::is_same_v<decltype(quorx_run_in_window), quorx::app::WindowRun>,
              "the entry the binary looks up");
static_assert(std::is_same_v<decltype(quorx_wake_window), quorx::app::WindowWake>,
              "the entry the binary looks up");
