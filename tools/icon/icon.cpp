#include "icon/icon.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vga/vga_palette.h"

namespace quorx::icon {

namespace {

// On the grid a block "██" (two cells of one row) is 2 x 2 units: a letter is 8 x 10.
constexpr int LETTER_WIDTH = encoder::LETTER_COLUMNS;
constexpr int LETTER_HEIGHT = encoder::LETTER_ROWS * 2;
constexpr int LETTER_GAP = 2;
constexpr int LINE_GAP = 4;
constexpr int CORNER = 3;
constexpr int LETTERS_ON_FIRST_LINE = 3;
constexpr uint32_t BACKGROUND = 0x000000FF;

// Square, of side units; 0 is clear.
struct GridImage {
    explicit GridImage(int side) : side(side), cells(static_cast<std::size_t>(side * side)) {}
    uint32_t& at(int x, int y) { return cells[static_cast<std::size_t>(y * side + x)]; }
    int side;
    std::vector<uint32_t> cells;
};

// The mask keeps the index within the palette's 16 colours; the shift makes room for an alpha of
// 0xFF, fully opaque.
uint32_t rgba(int color) {
    return vga::VGA_RGB[static_cast<std::size_t>(color & 0x0F)] << 8 | 0xFF;
}

// How far a coordinate's centre lies inside a corner's band, 0 outside it.
double intoCorner(int v) {
    const double centre = v + 0.5;
    if (centre < CORNER) return CORNER - centre;
    if (centre > ICON_GRID - CORNER) return centre - (ICON_GRID - CORNER);
    return 0;
}

// The rounded square: a unit of a corner lies outside when its centre is further than CORNER
// from the corner circle's centre.
void drawBackground(GridImage& grid) {
    for (int y = 0; y < ICON_GRID; ++y) {
        for (int x = 0; x < ICON_GRID; ++x) {
            const double dx = intoCorner(x), dy = intoCorner(y);
            grid.at(x, y) = dx * dx + dy * dy > CORNER * CORNER ? 0 : BACKGROUND;
        }
    }
}

void drawLetter(GridImage& grid, const encoder::Letter& letter, int left, int top) {
    for (const encoder::Block& b : letter.blocks)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                grid.at(left + b.column + x, top + b.row * 2 + y) = rgba(letter.color);
}

int lineWidth(int letters) {
    return letters * LETTER_WIDTH + (letters - 1) * LETTER_GAP;
}

// The letters, Q U O over R X, centred in the grid.
void drawLetters(GridImage& grid, const encoder::Title& title) {
    const int count = static_cast<int>(title.letters.size());
    if (count < 1 || count > 2 * LETTERS_ON_FIRST_LINE)
        throw std::invalid_argument("the icon holds one to six title letters");
    const int lines[2] = {std::min(count, LETTERS_ON_FIRST_LINE),
                          std::max(0, count - LETTERS_ON_FIRST_LINE)};
    const int lineCount = lines[1] > 0 ? 2 : 1;
    const int height = lineCount * LETTER_HEIGHT + (lineCount - 1) * LINE_GAP;
    int top = (grid.side - height) / 2;
    int next = 0;
    for (int line = 0; line < lineCount; ++line) {
        int left = (grid.side - lineWidth(lines[line])) / 2;
        for (int i = 0; i < lines[line]; ++i, ++next) {
            drawLetter(grid, title.letters[static_cast<std::size_t>(next)], left, top);
            left += LETTER_WIDTH + LETTER_GAP;
        }
        top += LETTER_HEIGHT + LINE_GAP;
    }
}

// The grid at size x size pixels, each unit a square of whole pixels.
RgbaImage scaled(const GridImage& grid, int size) {
    if (size < grid.side || size % grid.side != 0)
        throw std::invalid_argument("icon size must be a multiple of " + std::to_string(grid.side));
    const int unit = size / grid.side;
    RgbaImage image{size, size, std::vector<uint32_t>(static_cast<std::size_t>(size * size))};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.pixels[static_cast<std::size_t>(y * size + x)] =
                grid.cells[static_cast<std::size_t>(y / unit * grid.side + x / unit)];
    return image;
}

}  // namespace

RgbaImage titleIcon(const encoder::Title& title, int size) {
    GridImage grid(ICON_GRID);
    drawBackground(grid);
    drawLetters(grid, title);
    return scaled(grid, size);
}

RgbaImage maskableIcon(const encoder::Title& title, int size) {
    GridImage grid(MASKABLE_GRID);
    std::fill(grid.cells.begin(), grid.cells.end(), BACKGROUND);
    drawLetters(grid, title);
    return scaled(grid, size);
}

}  // namespace quorx::icon
