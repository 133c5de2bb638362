#include "platform/net/page_update.h"

#include <cstring>

namespace quorx::net {

namespace {

bool cellDiffers(const TextPage& before, const TextPage& now, int cell) {
    const std::size_t offset = static_cast<std::size_t>(cell) * 2;
    return before.bytes()[offset] != now.bytes()[offset] ||
           before.bytes()[offset + 1] != now.bytes()[offset + 1];
}

constexpr int CELLS_A_WORD = 4;  // eight bytes

// The first cell from `cell` on that differs, or PAGE_CELLS: a word of four cells at a time
// where it can, since a step changes a few cells of the 2000 and every seat's update scans them.
int nextChange(const TextPage& before, const TextPage& now, int cell) {
    for (; cell < PAGE_CELLS && cell % CELLS_A_WORD != 0; ++cell)
        if (cellDiffers(before, now, cell)) return cell;
    const uint8_t* was = before.bytes().data();
    const uint8_t* is = now.bytes().data();
    for (; cell < PAGE_CELLS; cell += CELLS_A_WORD) {
        uint64_t a = 0;
        uint64_t b = 0;
        std::memcpy(&a, was + cell * 2, sizeof a);
        std::memcpy(&b, is + cell * 2, sizeof b);
        if (a != b) break;
    }
    for (; cell < PAGE_CELLS; ++cell)
        if (cellDiffers(before, now, cell)) return cell;
    return PAGE_CELLS;
}

// Two runs across a gap of one unchanged cell cost more than the cell itself.
constexpr int JOINED_GAP = 1;
// Equal cells in a row worth a fill run: from 4, five bytes and the next run's header cost no
// more than the cells themselves.
constexpr int MIN_FILL_CELLS = 4;

void putHeader(Bytes& out, int start, int count, bool fill) {
    const int field = start | (fill ? FILL_RUN : 0);
    out.push_back(static_cast<uint8_t>(field >> 8));
    out.push_back(static_cast<uint8_t>(field & 0xFF));
    out.push_back(static_cast<uint8_t>(count));
}

void putLiteral(Bytes& out, const TextPage& page, int from, int to) {
    if (to <= from) return;
    putHeader(out, from, to - from, false);
    const auto& bytes = page.bytes();
    out.insert(out.end(), bytes.begin() + from * 2, bytes.begin() + to * 2);
}

// How many cells from `cell` (before `end`) hold the same character and attribute.
int sameCells(const TextPage& page, int cell, int end) {
    const auto& bytes = page.bytes();
    const std::size_t first = static_cast<std::size_t>(cell) * 2;
    int n = 1;
    while (cell + n < end && bytes[first + static_cast<std::size_t>(n) * 2] == bytes[first] &&
           bytes[first + static_cast<std::size_t>(n) * 2 + 1] == bytes[first + 1])
        ++n;
    return n;
}

// The cells of [start, end) as literal runs, and fill runs where enough equal ones stand in a
// row (a cleared field, a wall, a box's border).
void putRegion(Bytes& out, const TextPage& page, int start, int end) {
    int literal = start;
    for (int cell = start; cell < end;) {
        const int same = sameCells(page, cell, end);
        if (same >= MIN_FILL_CELLS) {
            putLiteral(out, page, literal, cell);
            putHeader(out, cell, same, true);
            const std::size_t at = static_cast<std::size_t>(cell) * 2;
            out.push_back(page.bytes()[at]);
            out.push_back(page.bytes()[at + 1]);
            literal = cell + same;
        }
        cell += same;
    }
    putLiteral(out, page, literal, end);
}

Bytes encodeRuns(const TextPage& before, const TextPage& now, int blinkPhase, bool whole) {
    Bytes out{static_cast<uint8_t>(MessageType::PageUpdate), static_cast<uint8_t>(whole ? 1 : 0),
              static_cast<uint8_t>(blinkPhase & 1)};
    for (int cell = nextChange(before, now, 0); cell < PAGE_CELLS;) {
        // The region reaches its last changed cell, over gaps of at most JOINED_GAP.
        const int start = cell;
        int end = cell + 1;  // one past the last changed cell taken
        for (int next = end; next < PAGE_CELLS && next - start < MAX_RUN_CELLS; ++next) {
            if (cellDiffers(before, now, next))
                end = next + 1;
            else if (next - end >= JOINED_GAP)
                break;
        }
        putRegion(out, now, start, end);
        cell = nextChange(before, now, end);
    }
    return out;
}

}  // namespace

Bytes encodeChanges(const TextPage& before, const TextPage& now, int blinkPhase) {
    return encodeRuns(before, now, blinkPhase, false);
}

Bytes encodeWholePage(const TextPage& page, int blinkPhase) {
    return encodeRuns(TextPage{}, page, blinkPhase, true);
}

namespace {

struct Run {
    std::size_t start;
    std::size_t count;
    bool fill;
    std::size_t bytes;  // the run's length in the message
};

Run runAt(ByteView runs) {
    const int field = runs[0] << 8 | runs[1];
    const bool fill = (field & FILL_RUN) != 0;
    const std::size_t count = runs[2];
    return Run{static_cast<std::size_t>(field & ~FILL_RUN), count, fill,
               RUN_HEADER_BYTES + (fill ? 2 : count * 2)};
}

}  // namespace

bool runsAreValid(ByteView runs) {
    while (!runs.empty()) {
        if (runs.size() < RUN_HEADER_BYTES) return false;
        const Run run = runAt(runs);
        if (run.count == 0 || run.start + run.count > PAGE_CELLS) return false;
        if (runs.size() < run.bytes) return false;
        runs = runs.subspan(run.bytes);
    }
    return true;
}

void applyUpdate(const PageUpdate& update, TextPage& page) {
    // Cell by cell, so that the page's version grows as for any other change.
    if (update.whole)
        for (std::size_t offset = 0; offset < PAGE_BYTES; offset += 2) page.store(offset, 0, 0);
    ByteView runs = update.runs;
    while (runs.size() >= RUN_HEADER_BYTES) {
        const Run run = runAt(runs);
        if (runs.size() < run.bytes) return;  // checked by the decoder
        for (std::size_t i = 0; i < run.count; ++i) {
            const std::size_t from = RUN_HEADER_BYTES + (run.fill ? 0 : i * 2);
            page.store((run.start + i) * 2, runs[from], runs[from + 1]);
        }
        runs = runs.subspan(run.bytes);
    }
}

}  // namespace quorx::net
