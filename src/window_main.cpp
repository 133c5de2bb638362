// The window front end's module (quorx-window.so): its one entry, which the game's binary
// looks up when it opens a window (app/window_module.h).
#include <type_traits>

#include "app/window_module.h"
#include "platform/window/window_host.h"

extern "C" [[gnu::visibility("default")]] int quorx_run_in_window(
    const std::function<void(quorx::Machine&)>& program) {
    return quorx::window::runInWindow(program);
}

static_assert(std::is_same_v<decltype(quorx_run_in_window), quorx::app::WindowEntry>,
              "the entry the binary looks up");
