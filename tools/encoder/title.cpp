/*
 * Reads the title letters from text and turns them into two products: blocks stamped into a
 * picture, and a number table for the animation. The parser takes five rows per letter, checks the
 * drawn shape against the pen order beside it, and stores the blocks sorted by pen number. Both
 * products place letters through the same column rule, so the spacing cannot differ between them.
 * They rely on what parsing ensures: at least one letter, and colours from 1 to 15.
 */
#include "encoder/title.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/cp437.h"

namespace quorx::encoder {
namespace {

// Pen order marks: 1-9, then a-z.
std::optional<int> orderMark(char c) {
    // The marks run on without a gap, 'a' being 10 and 'z' 35, so a letter can have at most 35
    // blocks.
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return std::nullopt;
}

class TitleParser {
  public:
    TitleParser(std::string_view text, const std::string& source)
        : lines_(splitLines(text)), source_(source) {}

    Title parse() {
        // readLetter leaves line_ on the letter's fifth row, and the ++line_ here steps past it.
        for (; line_ < lines_.size(); ++line_) {
            const std::string& line = lines_[line_];
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (word == "at") {
                if (!(words >> title_.animation.row >> title_.animation.column))
                    fail("bad at line");
            } else if (word == "letter") {
                Letter letter;
                // Colour 0 is refused because a 0 in the animation table closes a frame; 15 is the
                // most that fits the four foreground bits.
                if (!(words >> letter.name >> letter.color) || letter.color < 1 ||
                    letter.color > 15)
                    fail("expected: letter <name> <colour 1-15>");
                readLetter(letter);
                title_.letters.push_back(std::move(letter));
            } else {
                fail("unknown line: " + line);
            }
        }
        // Row 0 is the default and no valid place, since rows count from 1.
        if (title_.animation.row == 0) fail("no at line");
        if (title_.letters.empty()) fail("no letters");
        return title_;
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        std::ostringstream out;
        out << source_ << ":" << (line_ + 1) << ": " << message;
        throw EncodeError(out.str());
    }

    // Five rows, each the shape (8 cells of '█' or blank), blanks, then the pen order (8 marks:
    // the block's number at its left cell, '-' at its right cell, '.' elsewhere).
    void readLetter(Letter& letter) {
        // Collected over all five rows before sorting, because the pen may reach a lower row
        // first.
        std::vector<std::pair<int, Block>> numbered;
        for (int row = 0; row < LETTER_ROWS; ++row) {
            // The first step leaves the "letter" line, the later ones the row just read.
            if (++line_ >= lines_.size()) fail("the letter ends before its fifth row");
            auto bytes = fromUtf8(lines_[line_]);
            if (!bytes || bytes->size() < LETTER_COLUMNS) fail("a letter row is 8 cells of shape");
            const std::string shape = bytes->substr(0, LETTER_COLUMNS);
            std::string order = bytes->substr(LETTER_COLUMNS);
            // If only blanks are left, this erases them all and the size check below refuses the
            // row.
            order.erase(0, order.find_first_not_of(' '));
            if (order.size() != LETTER_COLUMNS) fail("the pen order is 8 marks");
            readOrderRow(row, order, numbered);
            checkShape(row, shape, order);
        }
        // Compares the numbers alone, as Block has no ordering.
        std::sort(numbered.begin(), numbered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < numbered.size(); ++i) {
            // After sorting, place i must hold number i + 1, which catches gaps and repeats alike:
            // 5, 6, 8 fails at the 8, and 5, 6, 6 at the second 6.
            if (numbered[i].first != static_cast<int>(i + 1))
                fail("letter " + letter.name + ": the pen order must number blocks 1, 2, 3 ...");
            letter.blocks.push_back(numbered[i].second);
        }
    }

    void readOrderRow(int row, const std::string& order, std::vector<std::pair<int, Block>>& out) {
        for (int c = 0; c < LETTER_COLUMNS; ++c) {
            const char mark = order[static_cast<std::size_t>(c)];
            if (const auto n = orderMark(mark)) {
                if (c + 1 >= LETTER_COLUMNS || order[static_cast<std::size_t>(c + 1)] != '-')
                    fail("a block's number is followed by '-'");
                out.push_back({*n, Block{row, c}});
                // Skips the '-' just checked, so a '-' that reaches the else branch belongs to no
                // number and is refused.
                ++c;
            } else if (mark != '.') {
                fail(std::string("unexpected pen order mark '") + mark + "'");
            }
        }
    }

    void checkShape(int row, const std::string& shape, const std::string& order) const {
        for (std::size_t c = 0; c < LETTER_COLUMNS; ++c) {
            const bool inked = order[c] != '.';
            // Unsigned, because a glyph code above 127 would be negative where char is signed.
            const auto glyph = static_cast<uint8_t>(shape[c]);
            if (glyph != (inked ? FULL_BLOCK : ' '))
                fail("the shape and the pen order disagree in row " + std::to_string(row + 1));
        }
    }

    std::vector<std::string> lines_;
    std::string source_;
    std::size_t line_ = 0;
    Title title_;
};

// Letters count from 0: with the title at column 5, letter 1 starts at 5 + 11 = 16.
int letterColumn(TitlePlacement at, std::size_t letter) {
    return at.column + static_cast<int>(letter) * LETTER_SPACING;
}

}  // namespace

Title parseTitle(std::string_view text, const std::string& source) {
    return TitleParser(text, source).parse();
}

void stampTitle(Picture& picture, const Title& title, TitlePlacement at) {
    // Two letters at column 12 end at 12 + 11 + 8 - 1 = 30. Without letters, size() - 1 would wrap
    // around.
    const int lastColumn = letterColumn(at, title.letters.size() - 1) + LETTER_COLUMNS - 1;
    if (at.row < 1 || at.column < 1 || at.row + LETTER_ROWS - 1 > picture.height ||
        lastColumn > picture.width)
        throw EncodeError("the title does not fit the picture at row " + std::to_string(at.row) +
                          ", column " + std::to_string(at.column));
    for (std::size_t i = 0; i < title.letters.size(); ++i) {
        const int left = letterColumn(at, i);
        // Checks the letter's whole cell before stamping it, or its own blocks would count as art.
        for (int r = 0; r < LETTER_ROWS; ++r)
            for (int c = 0; c < LETTER_COLUMNS; ++c)
                if (picture.at(at.row + r, left + c).character != ' ')
                    throw EncodeError("the art is not blank under the title at row " +
                                      std::to_string(at.row + r) + ", column " +
                                      std::to_string(left + c));
        const Letter& letter = title.letters[i];
        for (const Block& b : letter.blocks) {
            for (int half = 0; half < 2; ++half) {
                Cell& cell = picture.at(at.row + b.row, left + b.column + half);
                cell.character = FULL_BLOCK;
                // Keeps the art's background but drops its foreground and blink: 0x87 with colour
                // 9 becomes 0x09.
                cell.attribute = static_cast<uint8_t>((cell.attribute & 0x70) | letter.color);
            }
        }
    }
}

std::vector<int16_t> titleTable(const Title& title) {
    // The letter with the most blocks sets the number of frames.
    std::size_t frames = 0;
    for (const Letter& l : title.letters) frames = std::max(frames, l.blocks.size());
    std::vector<int16_t> table;
    for (std::size_t k = 0; k < frames; ++k) {
        for (std::size_t i = 0; i < title.letters.size(); ++i) {
            const Letter& letter = title.letters[i];
            // A finished letter adds nothing more, but still counts in i, so the letters after it
            // keep their columns.
            if (k >= letter.blocks.size()) continue;
            const Block& b = letter.blocks[k];
            table.push_back(static_cast<int16_t>(letter.color));
            table.push_back(static_cast<int16_t>(title.animation.row + b.row));
            table.push_back(static_cast<int16_t>(letterColumn(title.animation, i) + b.column));
        }
        table.push_back(0);
    }
    table.push_back(-1);
    return table;
}

}  // namespace quorx::encoder
