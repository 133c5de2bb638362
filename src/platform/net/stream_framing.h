#pragma once
// Messages over TCP: a 4-byte big-endian length, then the message (doc/network.md). The reader
// takes bytes as they arrive, in any cuts, and gives whole messages; it never holds more than
// one message's bytes and a length.
#include <cstddef>
#include <optional>

#include "platform/net/messages.h"

namespace quorx::net {

constexpr std::size_t LENGTH_BYTES = 4;

// The message with its length in front.
Bytes frameForStream(ByteView message);

class StreamReader {
  public:
    // Takes bytes from the front of `input` up to the end of the next message, and returns
    // how many it took: all of them unless a message ended inside.
    std::size_t feed(ByteView input);
    // The message read whole, once; feed() again for the next.
    std::optional<Bytes> take();
    // A length of 0 or over MAX_MESSAGE_BYTES came: the stream is not ours, read no more.
    bool failed() const { return failed_; }

  private:
    uint8_t length_[LENGTH_BYTES]{};
    std::size_t lengthHave_ = 0;
    std::size_t expected_ = 0;
    Bytes message_;
    bool complete_ = false;
    bool failed_ = false;
};

}  // namespace quorx::net
