/*
 * Runs framed messages through a StreamReader and compares what comes out, then checks the
 * length's layout and the refusal of bad lengths with hand-written bytes.
 */
#include "platform/net/stream_framing.h"

#include <gtest/gtest.h>

namespace quorx::net {
namespace {

// Plays the receiving side. It moves on only by what feed() took, so when a piece spans two
// messages the second one's bytes are offered again after take().
std::vector<Bytes> readAll(StreamReader& reader, ByteView input, std::size_t cut) {
    std::vector<Bytes> out;
    while (!input.empty() && !reader.failed()) {
        const ByteView piece = input.first(std::min(cut, input.size()));
        const std::size_t used = reader.feed(piece);
        input = input.subspan(used);
        if (std::optional<Bytes> message = reader.take()) out.push_back(std::move(*message));
        if (used == 0 && !reader.failed()) ADD_FAILURE() << "took nothing";
        // Without progress the loop would never end.
        if (used == 0) break;
    }
    return out;
}

TEST(StreamFraming, MessagesComeBackWholeInWhateverCutsTheBytesArrive) {
    // The middle message has exactly the largest size that the reader accepts.
    const std::vector<Bytes> messages = {encode(Ping{}), Bytes(MAX_MESSAGE_BYTES, 9),
                                         encode(Bye{ByeReason::Left, "bye"})};
    Bytes stream;
    for (const Bytes& m : messages) {
        const Bytes framed = frameForStream(m);
        stream.insert(stream.end(), framed.begin(), framed.end());
    }
    for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{5}, stream.size()}) {
        StreamReader reader;
        EXPECT_EQ(readAll(reader, stream, cut), messages) << "cut " << cut;
        EXPECT_FALSE(reader.failed());
    }
}

TEST(StreamFraming, LengthIsFourBytesBigEndian) {
    EXPECT_EQ(frameForStream(Bytes{6}), (Bytes{0, 0, 0, 1, 6}));
    EXPECT_EQ(frameForStream(Bytes(0x1234, 0)).size(), 0x1234u + 4);
    EXPECT_EQ(frameForStream(Bytes(0x1234, 0))[2], 0x12);
}

TEST(StreamFraming, AnEmptyOrOversizedMessageEndsTheStream) {
    // The lengths read here are 0, 0x4001 (16385) and, from the letters "GET ", 0x47455420.
    for (const Bytes& stream :
         {Bytes{0, 0, 0, 0, 6}, Bytes{0, 0, 0x40, 0x01, 6}, Bytes{'G', 'E', 'T', ' ', '/'}}) {
        StreamReader reader;
        reader.feed(stream);
        EXPECT_TRUE(reader.failed());
        EXPECT_FALSE(reader.take().has_value());
    }
}

}  // namespace
}  // namespace quorx::net
