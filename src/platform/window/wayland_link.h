#pragma once
// Under Wayland, whether the connection to the compositor is lost (it ended or dropped the
// window's client). SDL's Wayland driver then only asks the program to quit, as a closed window
// does; the window tells the two apart here. libwayland-client is not linked: this uses the
// copy SDL is linked with, and where there is none (not Wayland) the connection is never lost.
#include <SDL.h>

namespace quorx::window {

bool waylandConnectionLost(SDL_Window* window);

}  // namespace quorx::window
