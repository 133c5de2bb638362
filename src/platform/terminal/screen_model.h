/*
 * Runs bytes through a small parser that keeps a grid of characters and a cursor. step sorts each
 * byte: escape cuts out a control sequence and control carries it out, while text decodes a
 * character and put stores it. Only the grid and the cursor last from one feed to the next, so a
 * sequence or character has to lie whole within one call. Rows and columns count from 1 and become
 * row-major indexes only where a cell is read or written.
 */
#pragma once
// For tests: just enough of a terminal to replay what the program writes and read the screen
// back: cursor moves (CUP, CUU/CUD/CUF/CUB, CR, LF), erase display, UTF-8 text with deferred
// wrap at the last column. Colours and modes are accepted and ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorx::terminal::testing {

class ScreenModel {
  public:
    ScreenModel(int rows, int columns)
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), U' ') {}

    void feed(std::string_view bytes) {
        // step returns the index of the next unread byte. For input cut short that may lie past
        // the end, which ends the loop.
        for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
    }
    // Row r (1-based) as UTF-8.
    std::string row(int r) const {
        std::string out;
        for (int c = 1; c <= columns_; ++c) appendUtf8(at(r, c), out);
        return out;
    }
    char32_t at(int r, int c) const {
        return cells_[static_cast<std::size_t>((r - 1) * columns_ + (c - 1))];
    }

  private:
    std::size_t step(std::string_view b, std::size_t i) {
        auto byte = static_cast<uint8_t>(b[i]);
        if (byte == 0x1b) return escape(b, i);
        if (byte == '\r') {
            column_ = 1;
        } else if (byte == '\n') {
            // On the last row the cursor stays where it is, and the grid does not scroll.
            row_ = row_ < rows_ ? row_ + 1 : row_;
        } else if (byte >= 0x20) {
            return text(b, i);
        }
        return i + 1;
    }
    std::size_t escape(std::string_view b, std::size_t i) {
        if (i + 1 >= b.size() || b[i + 1] != '[') return i + 2;
        std::size_t j = i + 2;
        std::string params;
        while (j < b.size() && (b[j] < 0x40 || b[j] > 0x7e)) params.push_back(b[j++]);
        if (j < b.size()) control(params, b[j]);
        return j + 1;
    }
    // Splits at semicolons: in "5;12" index 1 gives 12. A missing or empty number gives the
    // fallback, so a bare "\x1b[H" goes to row 1, column 1.
    static int number(const std::string& s, std::size_t index, int fallback) {
        std::vector<std::string> parts(1);
        for (char c : s) {
            if (c == ';')
                parts.emplace_back();
            else
                parts.back().push_back(c);
        }
        if (index >= parts.size() || parts[index].empty()) return fallback;
        return std::stoi(parts[index]);
    }
    void control(const std::string& params, char final) {
        // Has to come before the numbers are read, because std::stoi throws on text such as "?25".
        if (!params.empty() && (params[0] == '?' || params[0] == '>' || params[0] == '<')) return;
        int n = number(params, 0, 1);
        switch (final) {
            case 'H':
                moveTo(n, number(params, 1, 1));
                break;
            case 'A':
                moveTo(row_ - n, column_);
                break;
            case 'B':
                moveTo(row_ + n, column_);
                break;
            case 'C':
                moveTo(row_, column_ + n);
                break;
            case 'D':
                moveTo(row_, column_ - n);
                break;
            case 'J':
                if (number(params, 0, 0) == 2) cells_.assign(cells_.size(), U' ');
                break;
            default:
                break;
        }
    }
    void moveTo(int r, int c) {
        // Clamps to the grid, so that a move too far stops at the edge, as on a terminal.
        row_ = r < 1 ? 1 : r > rows_ ? rows_ : r;
        column_ = c < 1 ? 1 : c > columns_ ? columns_ : c;
    }
    std::size_t text(std::string_view b, std::size_t i) {
        auto lead = static_cast<uint8_t>(b[i]);
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the data bits of the lead byte, 0x0F for a sequence of three. E2 95 94
        // gives 2, then 0x95, then 0x2554.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < b.size(); ++k)
            cp = (cp << 6) | (static_cast<uint8_t>(b[i + k]) & 0x3F);
        put(cp);
        return i + 1 + static_cast<std::size_t>(extra);
    }
    void put(char32_t cp) {
        // After the last column is written, column_ is columns_ + 1. The wrap waits for the next
        // character, so a carriage return or jump can still follow a full row without starting a
        // new one.
        if (column_ > columns_) {  // deferred wrap
            column_ = 1;
            row_ = row_ < rows_ ? row_ + 1 : row_;
        }
        cells_[static_cast<std::size_t>((row_ - 1) * columns_ + (column_ - 1))] = cp;
        ++column_;
    }
    static void appendUtf8(char32_t cp, std::string& out) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    int rows_;
    int columns_;
    int row_ = 1;
    int column_ = 1;
    std::vector<char32_t> cells_;
};

}  // namespace quorx::terminal::testing
