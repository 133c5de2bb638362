#pragma once
// Which front end a run shows the game in.
#include "app/command_line.h"

namespace quorx::app {

enum class Shown { TERMINAL, WINDOW };

// `onTerminal`: standard input and output are a terminal; `displayThere`: a window system can
// be reached. Asked for, the window; else the terminal when there is one, the window when there
// is none but a display (started from a desktop's menu), and otherwise the terminal, which then
// says that it needs one.
Shown chooseFrontEnd(FrontEndRequest requested, bool onTerminal, bool displayThere);

// Whether the environment names a display: DISPLAY (X11) or WAYLAND_DISPLAY set and not empty.
bool displayNamed(const char* display, const char* waylandDisplay);

}  // namespace quorx::app
