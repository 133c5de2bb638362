/*
 * Decides between terminal and window from plain values handed in, without asking the system
 * itself, so each combination can be tested.
 */
#include "app/front_end_choice.h"

namespace quorx::app {

Shown chooseFrontEnd(FrontEndRequest requested, bool onTerminal, bool displayThere) {
    if (requested == FrontEndRequest::WINDOW) return Shown::WINDOW;
    if (!onTerminal && displayThere) return Shown::WINDOW;
    return Shown::TERMINAL;
}

bool displayNamed(const char* display, const char* waylandDisplay) {
    // Null is tested first, as an unset variable may be.
    const auto named = [](const char* s) { return s != nullptr && *s != '\0'; };
    return named(display) || named(waylandDisplay);
}

}  // namespace quorx::app
