/*
 * Encodes a picture as a run-length stream and puts a six-byte header before it. Each row is cut
 * into runs of equal cells; the writer first emits the colour codes that differ from the last
 * ones, then the shortest form its rules allow for the run. The colour state carries over from row
 * to row, so cells must be written strictly in order.
 */
#include "encoder/encode.h"

#include <algorithm>

namespace quorx::encoder {
namespace {

constexpr uint8_t CODE_NEXT_ROW = 0x18;
constexpr uint8_t CODE_BLANKS = 0x19;
constexpr uint8_t CODE_RUN = 0x1A;
constexpr uint8_t CODE_BLINK = 0x1B;
constexpr uint8_t BLINK_BIT = 0x80;
// A blank run takes two bytes and any other run three, so these are the shortest lengths that save
// space over plain characters.
constexpr int MIN_BLANK_RUN = 3;
constexpr int MIN_RUN = 4;
// A run's length is stored less one in a single byte, so 1 to 256 becomes 0 to 255.
constexpr int MAX_RUN = 256;

// Low byte first: 303 becomes 0x2F, 0x01. Bits above the sixteenth are dropped.
void pushWord(Bytes& out, std::size_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

class StreamWriter {
  public:
    explicit StreamWriter(Bytes& out) : out_(out) {}

    void setAttribute(uint8_t wanted) {
        const bool first = !started_;
        started_ = true;
        // The first cell sets both colours even when they equal the initial 0. Later only the
        // changed half is written: 0x17 to 0x4C gives 0x0C, then 0x14.
        if (first || (wanted & 0x0F) != (attribute_ & 0x0F)) out_.push_back(wanted & 0x0F);
        if (first || (wanted & 0x70) != (attribute_ & 0x70))
            out_.push_back(static_cast<uint8_t>(0x10 | ((wanted >> 4) & 0x07)));
        // The blink code is a toggle, so it is written only when the bit flips, and the first cell
        // gets it only if it blinks.
        if ((wanted & BLINK_BIT) != (attribute_ & BLINK_BIT)) out_.push_back(CODE_BLINK);
        attribute_ = wanted;
    }

    void writeRun(uint8_t character, int count) {
        while (count > 0) {
            // Each chunk picks its own form: 258 blanks become one run of 256 and two plain
            // blanks.
            const int chunk = std::min(count, MAX_RUN);
            writeChunk(character, chunk);
            count -= chunk;
        }
    }

    void nextRow() { out_.push_back(CODE_NEXT_ROW); }

  private:
    void writeChunk(uint8_t character, int count) {
        const auto n = static_cast<uint8_t>(count - 1);
        if (character == ' ' && count >= MIN_BLANK_RUN) {
            out_.insert(out_.end(), {CODE_BLANKS, n});
        } else if (character != ' ' && (count >= MIN_RUN || character < 0x20)) {
            if (count >= MIN_RUN) {
                out_.insert(out_.end(), {CODE_RUN, n, character});
            } else {
                // Below 0x20 a plain byte would be read as a code, so even a single such character
                // needs the run form.
                for (int i = 0; i < count; ++i) out_.insert(out_.end(), {CODE_RUN, 0, character});
            }
        } else {
            out_.insert(out_.end(), static_cast<std::size_t>(count), character);
        }
    }

    Bytes& out_;
    uint8_t attribute_ = 0;
    bool started_ = false;
};

}  // namespace

Bytes encodeStream(const Picture& picture) {
    Bytes out;
    StreamWriter writer(out);
    for (int row = 1; row <= picture.height; ++row) {
        int column = 1;
        while (column <= picture.width) {
            const Cell& cell = picture.at(row, column);
            int run = 1;
            while (column + run <= picture.width && picture.at(row, column + run) == cell) ++run;
            writer.setAttribute(cell.attribute);
            writer.writeRun(cell.character, run);
            column += run;
        }
        writer.nextRow();
    }
    return out;
}

Bytes encodeRecord(const Picture& picture) {
    const Bytes stream = encodeStream(picture);
    // The header holds the length in one word, so a longer stream could not be described.
    if (stream.size() > 0xFFFF) throw EncodeError("the picture's stream is over 65535 bytes");
    Bytes record;
    pushWord(record, static_cast<std::size_t>(picture.width));
    pushWord(record, static_cast<std::size_t>(picture.height));
    pushWord(record, stream.size());
    record.insert(record.end(), stream.begin(), stream.end());
    return record;
}

}  // namespace quorx::encoder
