/*
 * Turns the text of an art source into a Picture. The text is cut into lines first, and the parser
 * then walks them with one cursor that its methods share: the header up to the first section name,
 * then each section, exactly as many rows as the header's height. Sections may come in any order,
 * because each changes only its own part of a cell. The first fault throws EncodeError with the
 * line the cursor stands on, so the cursor must not move on before a line is checked.
 */
#include "encoder/picture.h"

#include <array>
#include <optional>
#include <sstream>

#include "platform/cp437.h"

namespace quorx::encoder {
namespace {

constexpr int MAX_WIDTH = 80;
constexpr int MAX_HEIGHT = 25;

// The values index LAYER_NAMES and seen_, so the names must keep this order and LAYER_COUNT must
// stay last.
enum Layer { LAYER_CHARS, LAYER_FG, LAYER_BG, LAYER_BLINK, LAYER_COUNT };
constexpr std::array<const char*, LAYER_COUNT> LAYER_NAMES = {"chars", "fg", "bg", "blink"};

std::optional<Layer> layerNamed(const std::string& line) {
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (line == LAYER_NAMES[i]) return static_cast<Layer>(i);
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

class Parser {
  public:
    Parser(std::string_view text, const std::string& source)
        : lines_(splitLines(text)), source_(source) {}

    Picture parse() {
        readHeader();
        while (skipEmptyLines()) readLayer();
        // Blink may be left out: its bit then stays 0 in every cell.
        for (Layer required : {LAYER_CHARS, LAYER_FG, LAYER_BG})
            if (!seen_[required]) fail(std::string("no ") + LAYER_NAMES[required] + " section");
        return picture_;
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        std::ostringstream out;
        out << source_ << ":" << (line_ + 1) << ": " << message;
        throw EncodeError(out.str());
    }

    bool atEnd() const { return line_ >= lines_.size(); }
    const std::string& current() const { return lines_[line_]; }

    bool skipEmptyLines() {
        while (!atEnd() && current().empty()) ++line_;
        return !atEnd();
    }

    void readHeader() {
        // Stops on the section name without stepping over it, since readLayer reads it again.
        for (; !atEnd() && !layerNamed(current()); ++line_) {
            const std::string& line = current();
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string word;
            words >> word;
            int a = 0, b = 0;
            // Takes exactly two numbers: "size 3 2 1" leaves text after the second and is refused,
            // while trailing blanks pass.
            if (!(words >> a >> b) || !(words >> std::ws).eof()) fail("bad line: " + line);
            if (word == "size") {
                setSize(a, b);
            } else if (word == "title") {
                picture_.titles.push_back({a, b});
            } else {
                fail("unknown directive: " + word);
            }
        }
        // setSize refuses widths below 1, so 0 means that it never ran.
        if (picture_.width == 0) fail("no size line before the first section");
    }

    void setSize(int width, int height) {
        if (width < 1 || width > MAX_WIDTH || height < 1 || height > MAX_HEIGHT)
            fail("size out of range");
        picture_.width = width;
        picture_.height = height;
        picture_.cells.assign(static_cast<std::size_t>(width * height), Cell{' ', 0});
    }

    void readLayer() {
        const auto layer = layerNamed(current());
        if (!layer) fail("expected a section name, found: " + current());
        if (seen_[*layer]) fail(std::string("second ") + LAYER_NAMES[*layer] + " section");
        seen_[*layer] = true;
        ++line_;
        // Blank lines are not skipped here; an empty row fails the width check.
        for (int row = 1; row <= picture_.height; ++row, ++line_) {
            if (atEnd()) fail("the section ends before its last row");
            readRow(*layer, row);
        }
    }

    void readRow(Layer layer, int row) {
        std::string values = current();
        if (layer == LAYER_CHARS) {
            // Converted before the width check, which counts cells: "a█ " is 5 bytes of UTF-8 but
            // 3 cells.
            auto bytes = fromUtf8(values);
            if (!bytes) fail("a glyph outside code page 437, or broken UTF-8");
            values = *bytes;
        }
        if (static_cast<int>(values.size()) != picture_.width)
            fail("the row has " + std::to_string(values.size()) + " cells, not " +
                 std::to_string(picture_.width));
        for (int column = 1; column <= picture_.width; ++column)
            setCell(layer, picture_.at(row, column), values[static_cast<std::size_t>(column - 1)]);
    }

    void setCell(Layer layer, Cell& cell, char value) {
        const int digit = hexDigit(value);
        switch (layer) {
            case LAYER_CHARS:
                cell.character = static_cast<uint8_t>(value);
                return;
            case LAYER_FG:
                if (digit < 0) fail("a foreground is a hex digit 0-F");
                // Replaces the low four bits and keeps background and blink: 0x90 with digit A
                // becomes 0x9A.
                cell.attribute = static_cast<uint8_t>((cell.attribute & 0xF0) | digit);
                return;
            case LAYER_BG:
                if (digit < 0 || digit > 7) fail("a background is a digit 0-7");
                // Replaces bits 4-6 only: 0x8A with digit 1 becomes 0x9A. A digit above 7 would
                // spill into the blink bit.
                cell.attribute = static_cast<uint8_t>((cell.attribute & 0x8F) | (digit << 4));
                return;
            case LAYER_BLINK:
                if (value != '.' && value != '*') fail("a blink mark is '.' or '*'");
                // A '.' has nothing to clear, as cells start with attribute 0 and a section is
                // read only once.
                if (value == '*') cell.attribute |= 0x80;
                return;
            case LAYER_COUNT:
                return;
        }
    }

    std::vector<std::string> lines_;
    std::string source_;
    std::size_t line_ = 0;
    std::array<bool, LAYER_COUNT> seen_{};
    Picture picture_;
};

}  // namespace

// A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

Picture parsePicture(std::string_view text, const std::string& source) {
    return Parser(text, source).parse();
}

}  // namespace quorx::encoder
