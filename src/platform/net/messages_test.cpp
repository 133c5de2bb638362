/*
 * Checks the message encoders and decodeMessage against each other and against bytes written out
 * by hand. Round trips alone would miss a mistake made alike in both directions, so fixed byte
 * lists pin the layout, and a table of broken messages pins what the decoder refuses. Page updates
 * with real runs are not covered here, only malformed ones.
 */
#include "platform/net/messages.h"

#include <gtest/gtest.h>

namespace quorx::net {
namespace {

// Takes ints so that numbers and character literals can stand in one list; each is narrowed to a
// byte.
Bytes bytesOf(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

template <typename T>
T roundTrip(const T& value) {
    // The encoded bytes are a temporary, gone after this statement. That suits messages that own
    // their data; a PageUpdate's runs would be left dangling.
    const std::optional<Message> decoded = decodeMessage(encode(value));
    EXPECT_TRUE(decoded.has_value());
    if (!decoded || !std::holds_alternative<T>(*decoded)) {
        ADD_FAILURE() << "decoded as another message";
        // The failure is already recorded, so the default value only lets the caller go on without
        // std::get throwing.
        return {};
    }
    return std::get<T>(*decoded);
}

TEST(Messages, EveryMessageReadsBackAsItWasWritten) {
    // The codes include the shortest and the longest allowed, 1 and 64 characters.
    for (const Hello& hello : {Hello{PROTOCOL_VERSION, SeatKind::Player, "amber-otter-lake"},
                               Hello{PROTOCOL_VERSION, SeatKind::Watcher, "x"},
                               Hello{PROTOCOL_VERSION, SeatKind::Watcher, std::string(64, 'Z')}})
        EXPECT_EQ(roundTrip(hello), hello);
    // A Welcome is decoded whatever its version, unlike a Hello, so 1 and 7 both come back.
    for (const Welcome& welcome : {Welcome{1, SeatKind::Player}, Welcome{7, SeatKind::Watcher}})
        EXPECT_EQ(roundTrip(welcome), welcome);
    for (int control = 0; control <= 8; ++control)
        for (bool down : {true, false}) {
            const Key key{static_cast<SeatControl>(control), down};
            EXPECT_EQ(roundTrip(key), key);
        }
    // The last text is at both limits: 200 bytes long, and '~' is 0x7E, the highest printable
    // character.
    for (const Bye& bye : {Bye{ByeReason::Left, ""}, Bye{ByeReason::WrongCode, "Wrong code."},
                           Bye{ByeReason::Malformed, std::string(200, '~')}})
        EXPECT_EQ(roundTrip(bye), bye);
    EXPECT_EQ(roundTrip(Ping{}), Ping{});
}

TEST(Messages, HelloBytesAreAsDocumented) {
    // In order: type 1, the magic, version 0 2, kind 1 (Player), code length 2, then the code.
    EXPECT_EQ(encode(Hello{2, SeatKind::Player, "ab"}),
              bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0, 2, 1, 2, 'a', 'b'}));
    EXPECT_EQ(encode(Key{SeatControl::Up, true}), bytesOf({4, 1, 1}));
    EXPECT_EQ(encode(Bye{ByeReason::HostQuit, "ok"}), bytesOf({5, 2, 'o', 'k'}));
}

// A later version's Hello may look different after its version: it is read that far, so that
// the host can refuse it by version.
TEST(Messages, HelloOfAnotherVersionIsReadAsFarAsItsVersion) {
    // Read as kind, length and code, the 0xFF bytes would be refused, so a decoded Hello shows
    // that they were not looked at.
    const std::optional<Message> decoded =
        decodeMessage(bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0x12, 0x34, 0xFF, 0xFF, 0xFF}));
    // ASSERT leaves the test here, before std::get could throw on a missing or different message.
    ASSERT_TRUE(decoded && std::holds_alternative<Hello>(*decoded));
    EXPECT_EQ(std::get<Hello>(*decoded).version, 0x1234);
}

TEST(Messages, BytesThatAreNotExactlyOneMessageAreRefused) {
    const std::vector<Bytes> broken = {
        {},
        bytesOf({0}),
        bytesOf({7}),
        bytesOf({'G', 'E', 'T', ' '}),
        bytesOf({1, 'Q', 'U', 'O', 'R', 'Y', 0, 2, 1, 1, 'a'}),     // magic
        bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0}),                   // cut in the version
        bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0, 2, 3, 1, 'a'}),     // kind
        bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0, 2, 1, 0}),          // empty code
        bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0, 2, 1, 2, 'a'}),     // code cut short
        bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0, 2, 1, 1, 'a', 0}),  // a byte too many
        bytesOf({1, 'Q', 'U', 'O', 'R', 'X', 0, 2, 1, 1, ' '}),     // not a code's character
        bytesOf({2, 0, 1}),
        bytesOf({2, 0, 1, 0}),
        bytesOf({3}),
        bytesOf({3, 2, 0}),        // unknown flag
        bytesOf({3, 0, 2}),        // blink phase
        bytesOf({3, 0, 0, 0, 0}),  // run header cut
        bytesOf({4, 9, 1}),
        bytesOf({4, 1, 2}),
        bytesOf({4, 1}),
        bytesOf({5}),
        bytesOf({5, 0}),
        bytesOf({5, 10}),
        bytesOf({5, 1, 27, '[', '2', 'J'}),  // an escape code for the joiner's terminal
        bytesOf({5, 1, 0x80}),
        bytesOf({6, 0}),
    };
    for (const Bytes& bytes : broken)
        EXPECT_FALSE(decodeMessage(bytes).has_value()) << ::testing::PrintToString(bytes);
    Bytes longBye = bytesOf({5, 1});
    // Type, reason and 201 letters: everything but the length is valid, so the refusal can come
    // only from the limit.
    longBye.resize(2 + MAX_REASON_BYTES + 1, 'a');
    EXPECT_FALSE(decodeMessage(longBye).has_value());
}

TEST(Messages, ByeTextIsWrittenPrintableAndCut) {
    // The escape and the newline each become '?', and the 307 characters are cut to 200. Reading
    // the result back also shows that the decoder accepts the cleaned text.
    const Bye bye = roundTrip(Bye{ByeReason::TooMuch, "a\x1b[2Jb\n" + std::string(300, 'x')});
    EXPECT_EQ(bye.text.substr(0, 7), "a?[2Jb?");
    EXPECT_EQ(bye.text.size(), MAX_REASON_BYTES);
}

TEST(Messages, CodesAreLettersDigitsAndAFewMarks) {
    for (const char* good : {"a", "amber-otter-lake", "A_b.9", "0123456789"})
        EXPECT_TRUE(isValidCode(good)) << good;
    // Besides the empty code and one of 65 characters, just over the limit, each string holds a
    // character outside the set.
    for (const std::string& bad :
         {std::string(), std::string("a b"), std::string("a/b"), std::string("caf\xc3\xa9"),
          std::string("a#b"), std::string(65, 'a')})
        EXPECT_FALSE(isValidCode(bad)) << bad;
}

}  // namespace
}  // namespace quorx::net
