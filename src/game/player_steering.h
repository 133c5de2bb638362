#pragma once
// The human players' steering, polled over and over while a tick waits.
#include "records/program.h"

namespace quorx {

// Mouse movement of more than this many pixels between two polls turns snake 1.
constexpr int MOUSE_STEER_THRESHOLD = 10;

// Takes at most one key and, with a mouse, one mouse reading; turns snakes 1 and 2 by their
// key bindings and snake 1 by the mouse. Escape or the right button sets quitRequested.
void steerPlayers(Program& program);

}  // namespace quorx
