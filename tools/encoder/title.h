#pragma once
// The title letters: each drawn once, block by block in the order its pen writes them. From
// them come the title stamped into pictures and the title animation's table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "encoder/picture.h"
#include "platform/cp437.h"

namespace quorx::encoder {

constexpr int LETTER_ROWS = 5;
constexpr int LETTER_COLUMNS = 8;
// Letter cells start 11 columns apart: 8 columns of letter, 3 between.
constexpr int LETTER_SPACING = 11;

// A block "██" by its left cell, 0-based inside the letter cell.
struct Block {
    int row = 0;
    int column = 0;
    bool operator==(const Block&) const = default;
};

struct Letter {
    std::string name;
    int color = 0;
    std::vector<Block> blocks;  // in pen order
};

struct Title {
    TitlePlacement animation;  // where the animation draws the title
    std::vector<Letter> letters;
};

Title parseTitle(std::string_view text, const std::string& source);

// Stamps the letters into the picture with their top-left cell at `at`. Every cell of the
// letter cells must be blank in the art, so that nothing of the picture hides in the title.
void stampTitle(Picture& picture, const Title& title, TitlePlacement at);

// The animation's table: frame k holds the k-th block of every letter that has one, in letter
// order, as (colour, row, column); every frame ends with 0, the table with -1.
std::vector<int16_t> titleTable(const Title& title);

}  // namespace quorx::encoder
