#include "icon/deflate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quorx::icon {

namespace {

constexpr std::size_t MIN_MATCH = 3;
constexpr std::size_t STORED_BLOCK_MAX = 65535;
constexpr int HASH_BITS = 15;
constexpr std::size_t HASH_SIZE = std::size_t{1} << HASH_BITS;
// Earlier places with the same three bytes tried for each match: the icons' repeats are found
// among the nearest few, and the bound keeps a long run of one byte from costing its square.
constexpr int MAX_CHAIN = 64;
constexpr uint32_t NO_POSITION = UINT32_MAX;
constexpr int END_OF_BLOCK = 256;
constexpr int FIRST_LENGTH_SYMBOL = 257;

// Each length code's (257...285) and distance code's (0...29) first value and extra bits.
constexpr std::array<uint16_t, 29> LENGTH_BASE = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DISTANCE_BASE = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DISTANCE_EXTRA = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                    4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// DEFLATE packs values least significant bit first, but a Huffman code most significant first.
class BitWriter {
  public:
    void bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) put((value >> i) & 1);
    }
    void code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) put((code >> i) & 1);
    }
    // The stream so far, the last byte padded with zero bits.
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    void put(uint32_t bit) {
        if (used_ == 0) bytes_.push_back(0);
        bytes_.back() = static_cast<uint8_t>(bytes_.back() | bit << used_);
        used_ = (used_ + 1) % 8;
    }
    std::vector<uint8_t> bytes_;
    int used_ = 0;
};

// The literal/length alphabet's fixed codes: 0-143 in 8 bits, 144-255 in 9, 256-279 in 7,
// 280-287 in 8.
void putFixedSymbol(BitWriter& out, int symbol) {
    if (symbol < 144) {
        out.code(static_cast<uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        out.code(static_cast<uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        out.code(static_cast<uint32_t>(symbol - 256), 7);
    } else {
        out.code(static_cast<uint32_t>(0xC0 + symbol - 280), 8);
    }
}

// The index of the last entry of a table of first values that is at most value.
template <std::size_t N>
std::size_t codeFor(const std::array<uint16_t, N>& base, std::size_t value) {
    return static_cast<std::size_t>(std::upper_bound(base.begin(), base.end(), value) -
                                    base.begin()) -
           1;
}

void putMatch(BitWriter& out, std::size_t length, std::size_t distance) {
    const std::size_t l = codeFor(LENGTH_BASE, length);
    putFixedSymbol(out, FIRST_LENGTH_SYMBOL + static_cast<int>(l));
    out.bits(static_cast<uint32_t>(length - LENGTH_BASE[l]), LENGTH_EXTRA[l]);
    const std::size_t d = codeFor(DISTANCE_BASE, distance);
    out.code(static_cast<uint32_t>(d), 5);  // fixed distance codes: five bits each
    out.bits(static_cast<uint32_t>(distance - DISTANCE_BASE[d]), DISTANCE_EXTRA[d]);
}

struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
};

// Earlier places of each three bytes, newest first, chained through the window.
class MatchFinder {
  public:
    explicit MatchFinder(std::span<const uint8_t> data)
        : data_(data), head_(HASH_SIZE, NO_POSITION), previous_(DEFLATE_WINDOW, NO_POSITION) {}

    // The longest match within the window for the bytes from at (length 0 when none is as long
    // as MIN_MATCH); of equal lengths the nearest.
    Match longestAt(std::size_t at) const {
        Match best;
        if (at + MIN_MATCH > data_.size()) return best;
        const std::size_t limit = std::min(DEFLATE_MAX_MATCH, data_.size() - at);
        uint32_t candidate = head_[hashAt(at)];
        for (int tries = 0;
             candidate != NO_POSITION && at - candidate <= DEFLATE_WINDOW && tries < MAX_CHAIN;
             ++tries) {
            std::size_t length = 0;
            while (length < limit && data_[candidate + length] == data_[at + length]) ++length;
            if (length > best.length) best = {length, at - candidate};
            if (length == limit) break;
            candidate = previous_[candidate % DEFLATE_WINDOW];
        }
        if (best.length < MIN_MATCH) best = {};
        return best;
    }
    void insert(std::size_t at) {
        if (at + MIN_MATCH > data_.size()) return;
        const std::size_t h = hashAt(at);
        previous_[at % DEFLATE_WINDOW] = head_[h];
        head_[h] = static_cast<uint32_t>(at);
    }

  private:
    std::size_t hashAt(std::size_t at) const {
        const uint32_t three =
            uint32_t{data_[at]} << 16 | uint32_t{data_[at + 1]} << 8 | data_[at + 2];
        return (three * 2654435761u) >> (32 - HASH_BITS);
    }
    std::span<const uint8_t> data_;
    std::vector<uint32_t> head_;
    std::vector<uint32_t> previous_;
};

// One final block in fixed codes: each place takes the longest match there, or its byte.
std::vector<uint8_t> fixedBlock(std::span<const uint8_t> data) {
    BitWriter out;
    out.bits(1, 1);  // BFINAL
    out.bits(1, 2);  // BTYPE 01: fixed Huffman codes
    MatchFinder finder(data);
    for (std::size_t at = 0; at < data.size();) {
        const Match match = finder.longestAt(at);
        const std::size_t taken = std::max<std::size_t>(match.length, 1);
        if (match.length > 0) {
            putMatch(out, match.length, match.distance);
        } else {
            putFixedSymbol(out, data[at]);
        }
        for (std::size_t i = at; i < at + taken; ++i) finder.insert(i);
        at += taken;
    }
    putFixedSymbol(out, END_OF_BLOCK);
    return out.take();
}

std::size_t storedSize(std::size_t n) {
    const std::size_t blocks =
        std::max<std::size_t>(1, (n + STORED_BLOCK_MAX - 1) / STORED_BLOCK_MAX);
    return n + 5 * blocks;  // each block: its header byte, LEN and NLEN
}

std::vector<uint8_t> storedBlocks(std::span<const uint8_t> data) {
    std::vector<uint8_t> out;
    out.reserve(storedSize(data.size()));
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(STORED_BLOCK_MAX, data.size() - at);
        const bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n));
        out.push_back(static_cast<uint8_t>(~n >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < data.size());
    return out;
}

}  // namespace

std::vector<uint8_t> deflate(std::span<const uint8_t> data) {
    std::vector<uint8_t> fixed = fixedBlock(data);
    if (fixed.size() <= storedSize(data.size())) return fixed;
    return storedBlocks(data);
}

}  // namespace quorx::icon
