// libFuzzer target: any bytes, in cuts that the first byte chooses, through the TCP framing
// and then the message decoder. The reader must take every byte up to a failure, give only
// messages within the limit, and never take a byte twice.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/net/messages.h"
#include "platform/net/stream_framing.h"

namespace {

using namespace quorx::net;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "stream framing: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t cut = data[0] % 16 + 1;
    ByteView rest(data + 1, size - 1);
    StreamReader reader;
    std::size_t messageBytes = 0;
    std::size_t consumed = 0;
    while (!rest.empty() && !reader.failed()) {
        const ByteView piece = rest.first(std::min(cut, rest.size()));
        const std::size_t used = reader.feed(piece);
        require(used <= piece.size(), "took more than it was given");
        consumed += used;
        rest = rest.subspan(used);
        if (std::optional<Bytes> message = reader.take()) {
            require(!message->empty() && message->size() <= MAX_MESSAGE_BYTES, "message size");
            messageBytes += message->size() + LENGTH_BYTES;
            (void)decodeMessage(*message);
        } else if (used < piece.size()) {
            require(reader.failed(), "stopped without a message or a failure");
        }
    }
    require(messageBytes <= consumed, "gave bytes it never took");
    return 0;
}
