#pragma once
// A sequence of text pages as a 0-player match shows them, one page for every change the
// program makes between two clock readings: the input of the output benchmarks.
#include <cstddef>
#include <vector>

#include "platform/text_page.h"

namespace quorx::bench {

struct RecordedPages {
    std::vector<TextPage> pages;
    // True when the real program could not play a match (it ended or waited first), and the
    // pages come from the stand-in match below instead.
    bool synthetic = false;
};

// Runs the program on the fake machine with keys "n", "n", "p" (no human players, play) and
// keeps the pages of the match, at most `count` (a whole match is usually shorter).
RecordedPages recordZeroPlayerMatch(std::size_t count);

// A stand-in match with the same look: walls, scoreboard, four snakes adding one block each
// per step, rounds that end and start again. Deterministic.
std::vector<TextPage> syntheticMatch(std::size_t count);

// The recording, made once per process.
const RecordedPages& zeroPlayerMatch();

}  // namespace quorx::bench
