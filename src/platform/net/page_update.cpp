#include "platform/net/page_update.h"

namespace quorx::net {

namespace {

bool cellDiffers(const TextPage& before, const TextPage& now, int cell) {
    const std::size_t offset = static_cast<std::size_t>(cell) * 2;
    return before.bytes()[offset] != now.bytes()[offset] ||
           before.bytes()[offset + 1] != now.bytes()[offset + 1];
}

// Two runs across a gap of one unchanged cell cost more than the cell itself.
constexpr int JOINED_GAP = 1;

Bytes encodeRuns(const TextPage& before, const TextPage& now, int blinkPhase, bool whole) {
    Bytes out{static_cast<uint8_t>(MessageType::PageUpdate), static_cast<uint8_t>(whole ? 1 : 0),
              static_cast<uint8_t>(blinkPhase & 1)};
    int cell = 0;
    while (cell < PAGE_CELLS) {
        if (!cellDiffers(before, now, cell)) {
            ++cell;
            continue;
        }
        // The run reaches its last changed cell, over gaps of at most JOINED_GAP.
        const int start = cell;
        int end = cell + 1;  // one past the last changed cell taken
        for (int next = end; next < PAGE_CELLS && next - start < MAX_RUN_CELLS; ++next) {
            if (cellDiffers(before, now, next))
                end = next + 1;
            else if (next - end >= JOINED_GAP)
                break;
        }
        const int count = end - start;
        out.push_back(static_cast<uint8_t>(start >> 8));
        out.push_back(static_cast<uint8_t>(start & 0xFF));
        out.push_back(static_cast<uint8_t>(count));
        const auto& bytes = now.bytes();
        out.insert(out.end(), bytes.begin() + start * 2, bytes.begin() + end * 2);
        cell = end;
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

bool runsAreValid(ByteView runs) {
    while (!runs.empty()) {
        if (runs.size() < RUN_HEADER_BYTES) return false;
        const int start = runs[0] << 8 | runs[1];
        const int count = runs[2];
        if (count == 0 || start + count > PAGE_CELLS) return false;
        const std::size_t length = RUN_HEADER_BYTES + static_cast<std::size_t>(count) * 2;
        if (runs.size() < length) return false;
        runs = runs.subspan(length);
    }
    return true;
}

void applyUpdate(const PageUpdate& update, TextPage& page) {
    // Cell by cell, so that the page's version grows as for any other change.
    if (update.whole)
        for (std::size_t offset = 0; offset < PAGE_BYTES; offset += 2) page.store(offset, 0, 0);
    ByteView runs = update.runs;
    while (runs.size() >= RUN_HEADER_BYTES) {
        const std::size_t start = static_cast<std::size_t>(runs[0] << 8 | runs[1]);
        const std::size_t count = runs[2];
        if (runs.size() < RUN_HEADER_BYTES + count * 2) return;  // checked by the decoder
        for (std::size_t i = 0; i < count; ++i)
            page.store((start + i) * 2, runs[RUN_HEADER_BYTES + i * 2],
                       runs[RUN_HEADER_BYTES + i * 2 + 1]);
        runs = runs.subspan(RUN_HEADER_BYTES + count * 2);
    }
}

}  // namespace quorx::net
