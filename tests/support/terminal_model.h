#pragma once
// For the tests: the PC colour facts, and a small terminal that understands just what the
// program may send (cursor moves, SGR colours, clear, synchronized output, UTF-8 text of CP437
// glyphs, the VT100's line-drawing set in G0), so a test can check what the screen shows after a
// stream of bytes. Anything else is
// skipped and listed in errors(): the renderer's tests want none, the terminal machine's
// tests replay its mode switches and queries too and only read the screen.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/colors.h"
#include "platform/text_page.h"

namespace quorx::terminal::test {

struct PcColorFact {
    int color;
    uint32_t rgb;
    int paletteIndex;
    int ansiForeground;
    int ansiBackground;
};

// The VGA palette and its nearest terminal colours, as the PC reference lists them.
inline constexpr std::array<PcColorFact, 16> PC_COLOR_FACTS = {{
    {0, 0x000000, 16, 30, 40},
    {1, 0x0000AA, 19, 34, 44},
    {2, 0x00AA00, 34, 32, 42},
    {3, 0x00AAAA, 37, 36, 46},
    {4, 0xAA0000, 124, 31, 41},
    {5, 0xAA00AA, 127, 35, 45},
    {6, 0xAA5500, 130, 33, 43},
    {7, 0xAAAAAA, 248, 37, 47},
    {8, 0x555555, 240, 90, 100},
    {9, 0x5555FF, 63, 94, 104},
    {10, 0x55FF55, 83, 92, 102},
    {11, 0x55FFFF, 87, 96, 106},
    {12, 0xFF5555, 203, 91, 101},
    {13, 0xFF55FF, 207, 95, 105},
    {14, 0xFFFF55, 227, 93, 103},
    {15, 0xFFFFFF, 231, 97, 107},
}};

constexpr int DEFAULT_COLOR = -1;
constexpr int UNKNOWN_COLOR = -2;

struct ModelCell {
    std::string glyph = " ";
    int foreground = DEFAULT_COLOR;
    int background = DEFAULT_COLOR;
    bool blink = false;
    friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

// What the eye sees of a cell: a cell all of one colour (a blank, a full block, a half block or a
// shade in two equal colours) is a blank of that colour, whatever its other colour.
inline ModelCell looks(ModelCell cell) {
    static constexpr std::array<std::string_view, 7> TWO_PARTS = {
        "\u2580", "\u2584", "\u258c", "\u2590", "\u2591", "\u2592", "\u2593"};
    const bool twoParts =
        std::find(TWO_PARTS.begin(), TWO_PARTS.end(), cell.glyph) != TWO_PARTS.end();
    int fill = UNKNOWN_COLOR - 1;  // none: the cell shows a glyph
    if (cell.glyph == " ") fill = cell.background;
    if (cell.glyph == "\u2588") fill = cell.foreground;
    if (twoParts && cell.foreground == cell.background) fill = cell.background;
    if (fill == UNKNOWN_COLOR - 1) return cell;
    return ModelCell{" ", DEFAULT_COLOR, fill, cell.blink};
}

// The glyphs of the VT100's line-drawing set (DEC special graphics) for the bytes 0x5F-0x7E.
inline std::string_view lineDrawingGlyph(char letter) {
    static constexpr std::string_view GLYPHS[] = {
        " ",      "\u25c6", "\u2592", "\u2409", "\u240c", "\u240d", "\u240a", "\u00b0",
        "\u00b1", "\u2424", "\u240b", "\u2518", "\u2510", "\u250c", "\u2514", "\u253c",
        "\u23ba", "\u23bb", "\u2500", "\u23bc", "\u23bd", "\u251c", "\u2524", "\u2534",
        "\u252c", "\u2502", "\u2264", "\u2265", "\u03c0", "\u2260", "\u00a3", "\u00b7"};
    const auto b = static_cast<unsigned char>(letter);
    if (b < 0x5F || b > 0x7E) return {};
    return GLYPHS[b - 0x5F];
}

class TerminalModel {
  public:
    TerminalModel(int rows, int columns)
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

    void feed(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1B) {
                i = escape(bytes, i);
            } else if (b == '\r') {
                column_ = 1, pendingWrap_ = false, ++i;
            } else if (b == '\n') {
                lineFeed(), ++i;
            } else if (b < 0x20 || b == 0x7F) {
                error("control byte " + std::to_string(b)), ++i;
            } else {
                i = text(bytes, i);
            }
        }
    }

    const ModelCell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }
    // The glyphs of n cells from (row, column), as UTF-8.
    std::string glyphs(int row, int column, int n) const {
        std::string out;
        for (int c = column; c < column + n && c <= columns_; ++c) out += cell(row, c).glyph;
        return out;
    }
    // A whole row's glyphs, as UTF-8.
    std::string line(int row) const { return glyphs(row, 1, columns_); }
    const std::vector<std::string>& errors() const { return errors_; }
    // Whether G0 holds the line-drawing set now.
    bool lineDrawing() const { return lineDrawing_; }
    int syncDepth() const { return syncDepth_; }
    int row() const { return row_; }
    int column() const { return column_; }
    int scrolls() const { return scrolls_; }

  private:
    void error(const std::string& what) { errors_.push_back(what); }

    void lineFeed() {
        pendingWrap_ = false;
        if (row_ < rows_) {
            ++row_;
            return;
        }
        ++scrolls_;
        cells_.erase(cells_.begin(), cells_.begin() + columns_);
        cells_.resize(static_cast<std::size_t>(rows_ * columns_));
    }

    std::size_t text(std::string_view bytes, std::size_t i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (b >= 0x80 && b < 0xC0) length = 1, error("stray UTF-8 continuation byte");
        std::string glyph(bytes.substr(i, length));
        if (lineDrawing_ && !lineDrawingGlyph(glyph[0]).empty()) {
            print(std::string(lineDrawingGlyph(glyph[0])));
            return i + 1;
        }
        // rxvt-unicode and st draw A-G, + , - . and 0 as arrows and blocks in the line set.
        if (lineDrawing_ && glyph != " ") error("not a letter of the line-drawing set: " + glyph);
        if (!fromUtf8(glyph)) error("not a CP437 glyph: " + glyph);
        print(glyph);
        return i + glyph.size();
    }

    // Autowrap as xterm does it: the last column holds the cursor until the next glyph.
    void print(const std::string& glyph) {
        if (pendingWrap_) {
            column_ = 1;
            lineFeed();
        }
        ModelCell& c = cells_[static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1)];
        c = pen_;
        c.glyph = glyph;
        if (column_ == columns_)
            pendingWrap_ = true;
        else
            ++column_;
    }

    std::size_t escape(std::string_view bytes, std::size_t i) {
        if (i + 2 < bytes.size() && bytes[i + 1] == '(') {
            if (bytes[i + 2] != '0' && bytes[i + 2] != 'B') error("unexpected G0 set");
            lineDrawing_ = bytes[i + 2] == '0';
            return i + 3;
        }
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            error("ESC without [");
            return i + 1;
        }
        std::size_t j = i + 2;
        char prefix = j < bytes.size() && bytes[j] >= 0x3C && bytes[j] <= 0x3F ? bytes[j++] : 0;
        std::size_t start = j;
        // Parameter and intermediate bytes, up to the final byte.
        while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] < 0x40) ++j;
        if (j >= bytes.size()) {
            error("unterminated CSI");
            return j;
        }
        std::string_view text = bytes.substr(start, j - start);
        if (text.find_first_not_of("0123456789;") != std::string_view::npos)
            error("unexpected CSI parameters " + std::string(text));
        else if (prefix == '?')
            mode(parameters(text), bytes[j]);
        else if (prefix != 0)
            error(std::string("unexpected CSI prefix ") + prefix);
        else
            control(parameters(text), bytes[j]);
        return j + 1;
    }

    static std::vector<int> parameters(std::string_view text) {
        std::vector<int> out;
        if (text.empty()) return out;
        int value = 0;
        bool any = false;
        for (char ch : text) {
            if (ch == ';') {
                out.push_back(any ? value : -1);
                value = 0, any = false;
            } else {
                value = value * 10 + (ch - '0'), any = true;
            }
        }
        out.push_back(any ? value : -1);
        return out;
    }

    static int param(const std::vector<int>& p, std::size_t n, int fallback) {
        return n < p.size() && p[n] > 0 ? p[n] : fallback;
    }

    void mode(const std::vector<int>& p, char final) {
        if (p.size() != 1 || p[0] != 2026 || (final != 'h' && final != 'l')) {
            error("unexpected private mode");
            return;
        }
        if (final == 'h' && syncDepth_ != 0) error("nested synchronized output");
        syncDepth_ += final == 'h' ? 1 : -1;
        if (syncDepth_ < 0) error("synchronized output ended without a start");
    }

    void moveTo(int row, int column) {
        row_ = std::clamp(row, 1, rows_);
        column_ = std::clamp(column, 1, columns_);
        pendingWrap_ = false;
    }

    void control(const std::vector<int>& p, char final) {
        int n = param(p, 0, 1);
        switch (final) {
            case 'H':
                moveTo(param(p, 0, 1), param(p, 1, 1));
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
                if (p.size() != 1 || p[0] != 2) error("unexpected erase");
                for (ModelCell& c : cells_) c = ModelCell{" ", DEFAULT_COLOR, pen_.background};
                break;
            case 'm':
                sgr(p);
                break;
            default:
                error(std::string("unexpected CSI final ") + final);
        }
    }

    static int colorOfRgb(int r, int g, int b) {
        uint32_t rgb = static_cast<uint32_t>((r << 16) | (g << 8) | b);
        for (const auto& f : PC_COLOR_FACTS)
            if (f.rgb == rgb) return f.color;
        return UNKNOWN_COLOR;
    }
    static int colorOfIndex(int index) {
        for (const auto& f : PC_COLOR_FACTS)
            if (f.paletteIndex == index) return f.color;
        return UNKNOWN_COLOR;
    }
    static int colorOfAnsi(int code) {
        for (const auto& f : PC_COLOR_FACTS)
            if (f.ansiForeground == code || f.ansiBackground == code) return f.color;
        return UNKNOWN_COLOR;
    }

    void sgr(const std::vector<int>& p) {
        if (p.empty()) {
            pen_ = ModelCell{};
            return;
        }
        for (std::size_t k = 0; k < p.size(); ++k) {
            int code = p[k];
            if (code == 0) {
                pen_ = ModelCell{};
            } else if (code == 5) {
                pen_.blink = true;
            } else if (code == 25) {
                pen_.blink = false;
            } else if ((code == 38 || code == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                (code == 38 ? pen_.foreground : pen_.background) = colorOfIndex(p[k + 2]);
                k += 2;
            } else if ((code == 38 || code == 48) && k + 4 < p.size() && p[k + 1] == 2) {
                (code == 38 ? pen_.foreground : pen_.background) =
                    colorOfRgb(p[k + 2], p[k + 3], p[k + 4]);
                k += 4;
            } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
                pen_.foreground = colorOfAnsi(code);
            } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
                pen_.background = colorOfAnsi(code);
            } else {
                error("unexpected SGR " + std::to_string(code));
            }
        }
    }

    int rows_;
    int columns_;
    std::vector<ModelCell> cells_;
    int row_ = 1;
    int column_ = 1;
    bool pendingWrap_ = false;
    ModelCell pen_;
    bool lineDrawing_ = false;
    int syncDepth_ = 0;
    int scrolls_ = 0;
    std::vector<std::string> errors_;
};

// What a page cell should look like on the terminal.
// A page cell as the terminal should show it in a blink phase: a blinking character shows in
// phase 0 and is blank (foreground as background) in phase 1; the terminal's own blink is never
// used.
inline ModelCell expectedCell(const TextPage& page, int row, int column, int blinkPhase = 0) {
    uint8_t a = page.attribute(row, column);
    const int background = (a >> 4) & 0x07;
    const bool hidden = (a & 0x80) != 0 && blinkPhase == 1;
    return ModelCell{cp437Utf8(page.character(row, column)), hidden ? background : a & 0x0F,
                     background, false};
}

}  // namespace quorx::terminal::test
