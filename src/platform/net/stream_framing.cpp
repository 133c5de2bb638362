/*
 * Puts a big-endian length in front of a message, and rebuilds messages from a stream cut at
 * arbitrary places. feed() gathers the length, checks it, then gathers the body; take() hands the
 * body over and readies the reader for the next length. While a whole message waits, feed() takes
 * nothing, so callers alternate the two and offer the untaken rest again.
 */
#include "platform/net/stream_framing.h"

#include <algorithm>

namespace quorx::net {

Bytes frameForStream(ByteView message) {
    const auto length = static_cast<uint32_t>(message.size());
    // Sized once, then filled: an insert after a four-byte start makes GCC 12 at -O3 warn of
    // a copy out of bounds that is not there.
    Bytes out(LENGTH_BYTES + message.size());
    out[0] = static_cast<uint8_t>(length >> 24);
    out[1] = static_cast<uint8_t>(length >> 16);
    out[2] = static_cast<uint8_t>(length >> 8);
    out[3] = static_cast<uint8_t>(length);
    std::copy(message.begin(), message.end(), out.begin() + LENGTH_BYTES);
    return out;
}

std::size_t StreamReader::feed(ByteView input) {
    std::size_t used = 0;
    while (!failed_ && !complete_ && used < input.size()) {
        if (lengthHave_ < LENGTH_BYTES) {
            length_[lengthHave_++] = input[used++];
            if (lengthHave_ < LENGTH_BYTES) continue;
            expected_ = static_cast<std::size_t>(length_[0]) << 24 |
                        static_cast<std::size_t>(length_[1]) << 16 |
                        static_cast<std::size_t>(length_[2]) << 8 | length_[3];
            // Checked before the reserve, so a wild length never asks for memory.
            if (expected_ == 0 || expected_ > MAX_MESSAGE_BYTES) {
                failed_ = true;
                break;
            }
            message_.clear();
            message_.reserve(expected_);
            continue;
        }
        // With 10 bytes expected, 4 held and 9 offered, n is 6; the other 3 belong to the next
        // message.
        const std::size_t n = std::min(expected_ - message_.size(), input.size() - used);
        message_.insert(message_.end(), input.begin() + static_cast<long>(used),
                        input.begin() + static_cast<long>(used + n));
        used += n;
        complete_ = message_.size() == expected_;
    }
    return used;
}

std::optional<Bytes> StreamReader::take() {
    if (!complete_) return std::nullopt;
    complete_ = false;
    lengthHave_ = 0;
    Bytes out;
    out.swap(message_);
    return out;
}

}  // namespace quorx::net
