#pragma once
// What the input decoder promises whatever bytes it is fed, in whatever cuts: it never holds on
// to more than one sequence's bytes, never answers a chunk with more events than it can carry,
// never asks to be woken later than the Escape timeout, and once the noise stops and the timeout
// has passed it holds nothing and reads a plain key as itself. Shared by the decoder's seeded
// noise test and its fuzz target.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace quorx::terminal::testing {

// Feeds one chunk at `nowMs`; the promise it broke, or nullptr.
inline const char* chunkPromiseBroken(InputDecoder& decoder, std::span<const uint8_t> chunk,
                                      uint64_t nowMs) {
    std::vector<InputEvent> out;
    decoder.feed(chunk, nowMs, out);
    if (decoder.pendingBytes() > InputDecoder::MAX_SEQUENCE)
        return "holds more than one sequence's bytes";
    if (out.size() > 2 * chunk.size() + 2) return "more events than the chunk can carry";
    if (const auto due = decoder.deadline(); due && *due > nowMs + ESC_TIMEOUT_MS)
        return "asks to be woken later than the Escape timeout";
    return nullptr;
}

// The noise has stopped at `nowMs`; the promise the settled decoder broke, or nullptr.
inline const char* settlePromiseBroken(InputDecoder& decoder, uint64_t nowMs) {
    std::vector<InputEvent> out;
    decoder.idle(nowMs + ESC_TIMEOUT_MS, out);
    if (decoder.deadline() || decoder.pendingBytes() != 0)
        return "still holds bytes after the Escape timeout";
    out.clear();
    const uint8_t a = 'a';
    decoder.feed(std::span<const uint8_t>(&a, 1), nowMs + 2 * ESC_TIMEOUT_MS, out);
    if (out.size() != 1 || out[0].kind != InputEvent::Kind::KEY || out[0].key != "a")
        return "a plain key after the noise is not itself";
    return nullptr;
}

}  // namespace quorx::terminal::testing
