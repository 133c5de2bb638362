#pragma once
// The seats protocol's messages (doc/network.md), as values and as bytes: pure functions, no
// sockets, so that the host, the joiners and the browser page share one implementation.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorx::net {

constexpr uint16_t PROTOCOL_VERSION = 2;
constexpr std::size_t MAX_MESSAGE_BYTES = 16384;
constexpr std::size_t MAX_CODE_BYTES = 64;
constexpr std::size_t MAX_REASON_BYTES = 200;

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

enum class MessageType : uint8_t { Hello = 1, Welcome, PageUpdate, Key, Bye, Ping };
enum class SeatKind : uint8_t { Player = 1, Watcher };
// A player seat's controls: the eight directions in keypad order (gamepad.h), then Enter.
enum class SeatControl : uint8_t {
    UpLeft,
    Up,
    UpRight,
    Left,
    Right,
    DownLeft,
    Down,
    DownRight,
    Enter
};
enum class ByeReason : uint8_t {
    Left = 1,
    HostQuit,
    WrongCode,
    WrongVersion,
    SeatsFull,
    PlayerSeatTaken,
    TimedOut,
    TooMuch,
    Malformed
};

// A Hello of another version is read only as far as its version: `kind` and `code` are then
// left as they are.
struct Hello {
    uint16_t version = PROTOCOL_VERSION;
    SeatKind kind = SeatKind::Watcher;
    std::string code;
    bool operator==(const Hello&) const = default;
};
struct Welcome {
    uint16_t version = PROTOCOL_VERSION;
    SeatKind kind = SeatKind::Watcher;
    bool operator==(const Welcome&) const = default;
};
// The runs, already checked (page_update.h applies them), point into the decoded bytes.
struct PageUpdate {
    bool whole = false;
    int blinkPhase = 0;
    ByteView runs;
};
struct Key {
    SeatControl control = SeatControl::Enter;
    bool down = true;
    bool operator==(const Key&) const = default;
};
struct Bye {
    ByeReason reason = ByeReason::Left;
    std::string text;
    bool operator==(const Bye&) const = default;
};
struct Ping {
    bool operator==(const Ping&) const = default;
};

using Message = std::variant<Hello, Welcome, PageUpdate, Key, Bye, Ping>;

// One message's bytes (no length prefix: stream_framing.h adds it for TCP), or nothing when
// they are not exactly one message of this protocol.
std::optional<Message> decodeMessage(ByteView bytes);

Bytes encode(const Hello& hello);
Bytes encode(const Welcome& welcome);
Bytes encode(const Key& key);
// The text is cut to MAX_REASON_BYTES and anything but printable ASCII becomes '?'.
Bytes encode(const Bye& bye);
Bytes encode(const Ping& ping);

// A seat's code: 1 to MAX_CODE_BYTES of A-Z a-z 0-9 - _ .
bool isValidCode(std::string_view code);
// Printable ASCII (0x20-0x7E) alone: what a peer's text may hold.
bool isPrintableText(std::string_view text);

}  // namespace quorx::net
