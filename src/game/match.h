#pragma once
// The match: rounds of ticks until a snake has more than 20 points or a player leaves.
#include <array>

#include "records/program.h"

namespace quorx {

// Seconds between two steps for speed levels 1 (fastest) to 5, at index level - 1.
inline constexpr std::array<float, 5> SPEED_DELAYS = {0.04f, 0.06f, 0.12f, 0.22f, 0.36f};
// A snake with more points than this after a round ends the match.
constexpr int POINTS_TO_PASS = 20;

// Plays rounds until a snake has more than 20 points or a player leaves.
void playMatch(Program& program);

// One round, from drawing the field to its "Round Over." window; false when a player left.
bool playRound(Program& program);
// One tick: steering polled until the delay has passed, then one step; false when a player
// left. Drops tickDelay to the level-1 delay while no human snake is alive.
bool playTick(Program& program, float& tickDelay);

// Fewer than two snakes alive: shows "Round Over.", waits for a key or click, true.
bool checkRoundOver(Program& program);
// A snake has more than 20 points: announces the winners, each after a key or click, true.
bool checkMatchOver(Program& program);

}  // namespace quorx
