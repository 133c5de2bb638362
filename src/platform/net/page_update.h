#pragma once
// The page as changed cells (doc/network.md, PageUpdate): encoded from the page a seat holds
// and the newest one, and applied on the seat's side.
#include "platform/net/messages.h"
#include "platform/text_page.h"

namespace quorx::net {

constexpr int PAGE_CELLS = SCREEN_ROWS * SCREEN_COLUMNS;
constexpr int MAX_RUN_CELLS = 255;
constexpr std::size_t RUN_HEADER_BYTES = 3;
// A PageUpdate's bytes before its runs: the type, the flags and the blink phase.
constexpr std::size_t UPDATE_HEADER_BYTES = 3;
// The start cell's top bit: a fill run, whose one cell (character, attribute) stands for all
// of its cells.
constexpr int FILL_RUN = 0x8000;

// A PageUpdate message with the cells of `now` that differ from `before`, and the blink phase.
// Empty runs when nothing changed (an update that turns only the phase).
Bytes encodeChanges(const TextPage& before, const TextPage& now, int blinkPhase);
// A whole-page PageUpdate: the runs of every cell that is not all zero.
Bytes encodeWholePage(const TextPage& page, int blinkPhase);

// Whether an encoded update changes no cell (it turns the blink phase, if that).
inline bool updateHasNoRuns(const Bytes& update) {
    return update.size() <= UPDATE_HEADER_BYTES;
}

// Whether the runs of an update are well formed: whole runs, each inside the page.
bool runsAreValid(ByteView runs);
// Stores a decoded update's cells into `page` (a whole page clears it first).
void applyUpdate(const PageUpdate& update, TextPage& page);

}  // namespace quorx::net
