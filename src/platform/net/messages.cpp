/*
 * Turns received bytes into one of the protocol's messages and messages back into bytes.
 * decodeMessage takes the first byte as the type and gives a Reader over the other bytes to that
 * type's decoder, which reads the fields in order and then refuses the message if a read ran past
 * the end, a byte was left over or a value is out of range. The encoders lay out the same fields
 * behind the type byte, 16-bit numbers high byte first. A PageUpdate is only decoded here, with
 * its runs checked by runsAreValid.
 */
#include "platform/net/messages.h"

#include <algorithm>
#include <array>

#include "platform/net/page_update.h"

namespace quorx::net {

namespace {

constexpr std::array<uint8_t, 5> MAGIC = {'Q', 'U', 'O', 'R', 'X'};

// Reads a message front to back; any read past the end marks it broken.
class Reader {
  public:
    explicit Reader(ByteView bytes) : bytes_(bytes) {}
    // Gives 0 when no byte is left. That 0 can pass for a real value, so a decoder may read
    // several fields in a row but must ask ok() or done() before it trusts them.
    uint8_t byte() {
        if (bytes_.empty()) return fail();
        const uint8_t b = bytes_[0];
        bytes_ = bytes_.subspan(1);
        return b;
    }
    uint16_t word() {
        // The high byte is read in a statement of its own because C++ sets no order for the two
        // sides of `|`: 0x12, 0x34 must give 0x1234.
        const uint16_t high = byte();
        return static_cast<uint16_t>(high << 8 | byte());
    }
    // All or nothing: with fewer than `n` bytes left it takes none and breaks the reader. The view
    // points into the message, so it lives no longer than those bytes.
    ByteView take(std::size_t n) {
        if (bytes_.size() < n) {
            fail();
            return {};
        }
        const ByteView out = bytes_.first(n);
        bytes_ = bytes_.subspan(n);
        return out;
    }
    ByteView rest() { return take(bytes_.size()); }
    // Everything read, nothing left over.
    bool done() const { return ok_ && bytes_.empty(); }
    bool ok() const { return ok_; }

  private:
    uint8_t fail() {
        ok_ = false;
        // Emptying the view makes each later byte() fail too. A broken reader therefore looks
        // fully read, which is why done() also tests ok_.
        bytes_ = {};
        return 0;
    }
    ByteView bytes_;
    bool ok_ = true;
};

std::string textOf(ByteView bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool isKind(uint8_t value) {
    return value == static_cast<uint8_t>(SeatKind::Player) ||
           value == static_cast<uint8_t>(SeatKind::Watcher);
}

std::optional<Message> decodeHello(Reader& in) {
    const ByteView magic = in.take(MAGIC.size());
    // ok() has to come first: a short message gives an empty `magic`, and std::equal over an empty
    // range is true.
    if (!in.ok() || !std::equal(magic.begin(), magic.end(), MAGIC.begin())) return std::nullopt;
    Hello hello;
    hello.version = in.word();
    if (!in.ok()) return std::nullopt;
    if (hello.version != PROTOCOL_VERSION) return hello;  // read no further: refused by version
    const uint8_t kind = in.byte();
    const uint8_t length = in.byte();
    hello.code = textOf(in.take(length));
    if (!in.done() || !isKind(kind) || !isValidCode(hello.code)) return std::nullopt;
    hello.kind = static_cast<SeatKind>(kind);
    return hello;
}

std::optional<Message> decodeWelcome(Reader& in) {
    Welcome welcome;
    welcome.version = in.word();
    const uint8_t kind = in.byte();
    if (!in.done() || !isKind(kind)) return std::nullopt;
    welcome.kind = static_cast<SeatKind>(kind);
    return welcome;
}

std::optional<Message> decodePageUpdate(Reader& in) {
    const uint8_t flags = in.byte();
    const uint8_t phase = in.byte();
    PageUpdate update;
    update.runs = in.rest();
    // rest() leaves nothing over, so ok() is enough. It catches a missing flags or phase byte,
    // whose 0 would pass the range checks.
    if (!in.ok() || flags > 1 || phase > 1 || !runsAreValid(update.runs)) return std::nullopt;
    update.whole = flags == 1;
    update.blinkPhase = phase;
    return update;
}

std::optional<Message> decodeKey(Reader& in) {
    const uint8_t control = in.byte();
    const uint8_t down = in.byte();
    // Controls count from 0, so only the upper end needs a check. Holding `down` to 0 or 1 leaves
    // each key one encoding.
    if (!in.done() || control > static_cast<uint8_t>(SeatControl::Enter) || down > 1)
        return std::nullopt;
    return Key{static_cast<SeatControl>(control), down == 1};
}

std::optional<Message> decodeBye(Reader& in) {
    const uint8_t reason = in.byte();
    Bye bye;
    bye.text = textOf(in.rest());
    // Reasons run from 1 to 9, so the 0 read from a missing byte is out of range as well.
    if (!in.ok() || reason < static_cast<uint8_t>(ByeReason::Left) ||
        reason > static_cast<uint8_t>(ByeReason::Malformed) || bye.text.size() > MAX_REASON_BYTES ||
        !isPrintableText(bye.text))
        return std::nullopt;
    bye.reason = static_cast<ByeReason>(reason);
    return bye;
}

// Room for the whole message from the start (g++ 12 also warns falsely on inserting into a
// vector of one byte).
Bytes header(MessageType type, std::size_t bodyBytes = 0) {
    Bytes out;
    out.reserve(1 + bodyBytes);
    out.push_back(static_cast<uint8_t>(type));
    return out;
}

void putWord(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace

std::optional<Message> decodeMessage(ByteView bytes) {
    if (bytes.empty() || bytes.size() > MAX_MESSAGE_BYTES) return std::nullopt;
    Reader in(bytes.subspan(1));
    // MessageType has a fixed underlying type, so casting any byte is defined; one that matches no
    // case falls through to the final nullopt.
    switch (static_cast<MessageType>(bytes[0])) {
        case MessageType::Hello:
            return decodeHello(in);
        case MessageType::Welcome:
            return decodeWelcome(in);
        case MessageType::PageUpdate:
            return decodePageUpdate(in);
        case MessageType::Key:
            return decodeKey(in);
        case MessageType::Bye:
            return decodeBye(in);
        case MessageType::Ping:
            if (!in.done()) return std::nullopt;
            return Ping{};
    }
    return std::nullopt;
}

Bytes encode(const Hello& hello) {
    // A longer code is cut, not refused, which also keeps the length within its single byte.
    const std::size_t length = std::min(hello.code.size(), MAX_CODE_BYTES);
    // The 4 is the version's two bytes, the kind and the length. With the code "ab" the body is 5
    // + 4 + 2 = 11 bytes, 12 with the type.
    Bytes out = header(MessageType::Hello, MAGIC.size() + 4 + length);
    out.insert(out.end(), MAGIC.begin(), MAGIC.end());
    putWord(out, hello.version);
    out.push_back(static_cast<uint8_t>(hello.kind));
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), hello.code.begin(), hello.code.begin() + static_cast<long>(length));
    return out;
}

Bytes encode(const Welcome& welcome) {
    Bytes out = header(MessageType::Welcome);
    putWord(out, welcome.version);
    out.push_back(static_cast<uint8_t>(welcome.kind));
    return out;
}

Bytes encode(const Key& key) {
    Bytes out = header(MessageType::Key);
    out.push_back(static_cast<uint8_t>(key.control));
    out.push_back(key.down ? 1 : 0);
    return out;
}

Bytes encode(const Bye& bye) {
    Bytes out = header(MessageType::Bye);
    out.push_back(static_cast<uint8_t>(bye.reason));
    const std::size_t length = std::min(bye.text.size(), MAX_REASON_BYTES);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = bye.text[i];
        out.push_back(isPrintableText(std::string_view(&c, 1)) ? static_cast<uint8_t>(c) : '?');
    }
    return out;
}

Bytes encode(const Ping&) {
    return header(MessageType::Ping);
}

bool isValidCode(std::string_view code) {
    if (code.empty() || code.size() > MAX_CODE_BYTES) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

bool isPrintableText(std::string_view text) {
    // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
    // 0x7E). Empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace quorx::net
