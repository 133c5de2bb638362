#pragma once
// A picture as its art source describes it: width x height cells of CP437 character and
// attribute, and the places where the title letters are to be stamped into it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorx::encoder {

// A fault in an art source, with the file and line it was found at.
struct EncodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 0;
    bool operator==(const Cell&) const = default;
};

// The top-left cell (1-based) of the first title letter; the others follow 11 columns apart.
struct TitlePlacement {
    int row = 0;
    int column = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;  // row after row
    std::vector<TitlePlacement> titles;

    // 1-based, as on the screen.
    Cell& at(int row, int column) { return cells[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells[index(row, column)]; }

  private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>((row - 1) * width + (column - 1));
    }
};

// Reads an art source (see src/screens/art/README.md); `source` names it in error messages.
Picture parsePicture(std::string_view text, const std::string& source);

// The text split into lines, without their line ends (LF or CR LF).
std::vector<std::string> splitLines(std::string_view text);

}  // namespace quorx::encoder
