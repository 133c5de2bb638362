#pragma once
// One page of text video memory: 80 x 25 cells of (character, attribute), laid out as the PC's
// text memory: the cell at row r, column c (1-based) starts at byte (r - 1) * 160 + (c - 1) * 2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorx {

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;
constexpr int ROW_BYTES = SCREEN_COLUMNS * 2;
constexpr std::size_t PAGE_BYTES = SCREEN_ROWS * ROW_BYTES;

// Attribute byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
constexpr uint8_t makeAttribute(int foreground, int background, bool blink = false) {
    return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                                (blink ? 0x80 : 0));
}

class TextPage {
  public:
    TextPage() { bytes_.fill(0); }

    // Stores one cell at a byte offset; offsets outside the page are ignored.
    void store(std::size_t offset, uint8_t character, uint8_t attribute) {
        if (offset + 1 >= PAGE_BYTES) return;
        if (bytes_[offset] == character && bytes_[offset + 1] == attribute) return;
        bytes_[offset] = character;
        bytes_[offset + 1] = attribute;
        ++version_;
    }
    void setCell(int row, int column, uint8_t character, uint8_t attribute) {
        if (row < 1 || row > SCREEN_ROWS || column < 1 || column > SCREEN_COLUMNS) return;
        store(offsetOf(row, column), character, attribute);
    }

    static constexpr std::size_t offsetOf(int row, int column) {
        return static_cast<std::size_t>((row - 1) * ROW_BYTES + (column - 1) * 2);
    }
    uint8_t character(int row, int column) const { return bytes_[offsetOf(row, column)]; }
    uint8_t attribute(int row, int column) const { return bytes_[offsetOf(row, column) + 1]; }

    // The raw characters (CP437 bytes) of n cells from (row, column), running on past column 80.
    std::string text(int row, int column, int n) const {
        std::string out;
        for (std::size_t o = offsetOf(row, column); n > 0 && o < PAGE_BYTES; o += 2, --n)
            out.push_back(static_cast<char>(bytes_[o]));
        return out;
    }

    const std::array<uint8_t, PAGE_BYTES>& bytes() const { return bytes_; }
    // Grows with every change, so a presenter can tell cheaply whether anything changed.
    uint64_t version() const { return version_; }

  private:
    std::array<uint8_t, PAGE_BYTES> bytes_{};
    uint64_t version_ = 0;
};

}  // namespace quorx
