#pragma once
// Network play's start: hosting the game with seats beside the chosen front end, or taking a
// seat at a host's. Only main.cpp calls it; built where network play is (QUORX_WITH_NETWORK).
#include <functional>

#include "app/command_line.h"
#include "platform/machine.h"

namespace quorx {

// Hosts the program (`play`) on the front end chosen (`inWindow`), with its seats on the
// network; gives the exit status.
int hostGame(const app::Network& network, bool inWindow, const std::function<void(Machine&)>& play);
// Takes the seat that `network` names (JOIN or WATCH) in this terminal; gives the exit status.
int takeSeat(const app::Network& network);
// The same in a window of its own, the host's page drawn as the VGA drew it (built where the
// window is).
int takeSeatInWindow(const app::Network& network);

}  // namespace quorx
