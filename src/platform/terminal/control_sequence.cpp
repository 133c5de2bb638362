/*
 * Turns the bytes between introducer and final byte into a ControlSequence in one pass.
 * parseControlSequence sorts each byte by kind and hands digits and separators to a
 * ParameterReader, which writes straight into the sequence's array. finish() must follow the last
 * byte, because it alone sets count, and value() relies on count to tell given parameters from
 * absent ones.
 */
#include "platform/terminal/control_sequence.h"

namespace quorx::terminal {
namespace {

constexpr bool isPrefix(uint8_t b) {
    return b >= '<' && b <= '?';
}
constexpr bool isIntermediate(uint8_t b) {
    return b >= 0x20 && b <= 0x2F;
}

// Collects parameters; extra parameters and parts are counted past but not stored.
class ParameterReader {
  public:
    explicit ParameterReader(ControlSequence& seq) : seq_(seq) {}

    void digit(uint8_t b) {
        started_ = true;
        int* slot = current();
        if (slot == nullptr) return;
        // A slot still at -1 starts from 0. Testing base before multiplying keeps the int from
        // overflowing: 999,999 can take one more digit, 1,000,000 saturates.
        const int base = *slot < 0 ? 0 : *slot;
        *slot = base > ControlSequence::MAX_VALUE / 10 ? ControlSequence::MAX_VALUE
                                                       : base * 10 + (b - '0');
        if (*slot > ControlSequence::MAX_VALUE) *slot = ControlSequence::MAX_VALUE;
    }
    void nextPart() {
        started_ = true;
        ++part_;
    }
    void nextParameter() {
        started_ = true;
        ++index_;
        part_ = 0;
    }
    void finish() {
        if (!started_) return;
        // "6;2" ends at index 1 and counts 2. A lone ";" also counts 2, both empty, while an empty
        // body returns above and leaves 0.
        seq_.count = index_ + 1 < ControlSequence::MAX_PARAMETERS ? index_ + 1
                                                                  : ControlSequence::MAX_PARAMETERS;
    }

  private:
    int* current() {
        // The indexes run on past the limits, so digits of surplus parameters and parts get null
        // here and are dropped.
        if (index_ >= ControlSequence::MAX_PARAMETERS || part_ >= ControlSequence::MAX_PARTS)
            return nullptr;
        return &seq_.parameters[static_cast<std::size_t>(index_)]
                    .parts[static_cast<std::size_t>(part_)];
    }

    ControlSequence& seq_;
    int index_ = 0;
    int part_ = 0;
    bool started_ = false;
};

}  // namespace

int ControlSequence::value(int index, int part, int fallback) const {
    if (index < 0 || index >= count || part < 0 || part >= MAX_PARTS) return fallback;
    const int v = parameters[static_cast<std::size_t>(index)].parts[static_cast<std::size_t>(part)];
    return v < 0 ? fallback : v;
}

std::optional<ControlSequence> parseControlSequence(char introducer, std::span<const uint8_t> body,
                                                    char final) {
    ControlSequence seq;
    seq.introducer = introducer;
    seq.final = final;
    std::size_t pos = 0;
    // A prefix is taken at the first byte only; anywhere later it falls to the last branch and
    // fails the parse.
    if (!body.empty() && isPrefix(body[0])) seq.prefix = static_cast<char>(body[pos++]);
    ParameterReader reader(seq);
    for (; pos < body.size(); ++pos) {
        const uint8_t b = body[pos];
        // Tested before the byte is sorted, so an intermediate has to be the last byte of the
        // body.
        if (seq.intermediate != 0) return std::nullopt;
        if (b >= '0' && b <= '9') {
            reader.digit(b);
        } else if (b == ':') {
            reader.nextPart();
        } else if (b == ';') {
            reader.nextParameter();
        } else if (isIntermediate(b)) {
            seq.intermediate = static_cast<char>(b);
        } else {
            return std::nullopt;
        }
    }
    reader.finish();
    return seq;
}

}  // namespace quorx::terminal
