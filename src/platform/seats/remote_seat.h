#pragma once
// A seat's loop, the same for every front end: shows the host's newest page on the remote
// screen, sends the player's controls, and ends as the seat ends (the host's bye, its silence,
// the player's Escape), with the line that says why.
#include "platform/net/remote_screen.h"
#include "platform/seats/seat_client.h"

namespace quorx::seats {

// Runs until the seat ends; gives the exit status.
int runRemoteSeat(net::RemoteScreen& screen, SeatClient& client);

}  // namespace quorx::seats
