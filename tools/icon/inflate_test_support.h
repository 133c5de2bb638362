#pragma once
// A DEFLATE decoder for the tests: stored blocks and fixed Huffman codes, the two kinds that the
// icon's compressor writes, decoded as the format lays them out, with tables worked out here
// from the format's rules rather than taken from the compressor. Anything else (a block of
// dynamic codes, a distance before the start, a stream cut short) throws.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace quorx::icon::testing {

struct Inflated {
    std::vector<uint8_t> data;
    std::vector<int> blockTypes;  // each block's BTYPE, in order
    std::size_t streamBytes = 0;  // bytes of the stream read, the last one partly
};

class Inflater {
  public:
    explicit Inflater(std::span<const uint8_t> stream) : stream_(stream) {}

    Inflated run() {
        Inflated out;
        for (bool last = false; !last;) {
            last = bits(1) == 1;
            const int type = static_cast<int>(bits(2));
            out.blockTypes.push_back(type);
            if (type == 0) {
                stored(out.data);
            } else if (type == 1) {
                fixed(out.data);
            } else {
                throw std::runtime_error("a block type the compressor does not write");
            }
        }
        out.streamBytes = (position_ + 7) / 8;
        return out;
    }

  private:
    uint32_t bit() {
        if (position_ / 8 >= stream_.size()) throw std::runtime_error("the stream ends early");
        const uint32_t b = stream_[position_ / 8] >> (position_ % 8) & 1;
        ++position_;
        return b;
    }
    // A value packed least significant bit first.
    uint32_t bits(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) value |= bit() << i;
        return value;
    }
    // A Huffman code, most significant bit first.
    uint32_t code(uint32_t sofar, int more) {
        for (int i = 0; i < more; ++i) sofar = sofar << 1 | bit();
        return sofar;
    }

    void stored(std::vector<uint8_t>& out) {
        position_ = (position_ + 7) / 8 * 8;
        const uint32_t length = bits(16), complement = bits(16);
        if ((length ^ 0xFFFF) != complement) throw std::runtime_error("LEN and NLEN disagree");
        for (uint32_t i = 0; i < length; ++i) out.push_back(static_cast<uint8_t>(bits(8)));
    }

    // Codes of 7 bits are 256-279; of 8, 0-143 (from 0x30) and 280-287 (from 0xC0); of 9,
    // 144-255 (from 0x190).
    int fixedSymbol() {
        const uint32_t seven = code(0, 7);
        if (seven < 24) return 256 + static_cast<int>(seven);
        const uint32_t eight = code(seven, 1);
        if (eight >= 0x30 && eight < 0xC0) return static_cast<int>(eight - 0x30);
        if (eight >= 0xC0 && eight < 0xC8) return 280 + static_cast<int>(eight - 0xC0);
        return 144 + static_cast<int>(code(eight, 1) - 0x190);
    }
    // Lengths 3-10 for symbols 257-264, then four codes for each count of extra bits from 1 to
    // 5, and 258 alone for 285.
    uint32_t length(int symbol) {
        const int index = symbol - 257;
        if (index < 0 || index > 28) throw std::runtime_error("not a length symbol");
        if (index == 28) return 258;
        uint32_t base = 3;
        for (int i = 0; i < index; ++i) base += 1u << extraOfLength(i);
        return base + bits(extraOfLength(index));
    }
    static int extraOfLength(int index) { return index < 8 ? 0 : (index - 4) / 4; }
    // Distances 1-4 for codes 0-3, then two codes for each count of extra bits from 1 to 13.
    uint32_t distance() {
        const int index = static_cast<int>(code(0, 5));
        if (index > 29) throw std::runtime_error("not a distance code");
        uint32_t base = 1;
        for (int i = 0; i < index; ++i) base += 1u << extraOfDistance(i);
        return base + bits(extraOfDistance(index));
    }
    static int extraOfDistance(int index) { return index < 4 ? 0 : index / 2 - 1; }

    void fixed(std::vector<uint8_t>& out) {
        for (int symbol = fixedSymbol(); symbol != 256; symbol = fixedSymbol()) {
            if (symbol < 256) {
                out.push_back(static_cast<uint8_t>(symbol));
                continue;
            }
            const uint32_t n = length(symbol), back = distance();
            if (back > out.size() || back > 32768) throw std::runtime_error("a distance too far");
            for (uint32_t i = 0; i < n; ++i) out.push_back(out[out.size() - back]);
        }
    }

    std::span<const uint8_t> stream_;
    std::size_t position_ = 0;  // in bits
};

inline Inflated inflate(std::span<const uint8_t> stream) {
    return Inflater(stream).run();
}

}  // namespace quorx::icon::testing
