/*
 * Draws a title's letters as an image in two stages. titleIcon first checks its input, then fills
 * a 32 x 32 grid with the background and paints the letters over it, so the background must come
 * first. Only then is the grid enlarged, each unit becoming a square of equal pixels.
 */
#include "icon/icon.h"

#include <algorithm>
#include <stdexcept>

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

struct GridImage {
    uint32_t cells[ICON_GRID][ICON_GRID] = {};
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
            // Only the outermost unit of each corner is cut: at (0, 0) both distances are 2.5 and
            // 12.5 > 9, while at (1, 0) 2.25 + 6.25 = 8.5 stays inside.
            grid.cells[y][x] = dx * dx + dy * dy > CORNER * CORNER ? 0 : BACKGROUND;
        }
    }
}

// Rows are doubled but columns are not, since a block already spans two cells across and only one
// down.
void drawLetter(GridImage& grid, const encoder::Letter& letter, int left, int top) {
    for (const encoder::Block& b : letter.blocks)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                grid.cells[top + b.row * 2 + y][left + b.column + x] = rgba(letter.color);
}

int lineWidth(int letters) {
    return letters * LETTER_WIDTH + (letters - 1) * LETTER_GAP;
}

}  // namespace

RgbaImage titleIcon(const encoder::Title& title, int size) {
    // The first test also turns away 0 and negative multiples, which the remainder alone would let
    // through.
    if (size < ICON_GRID || size % ICON_GRID != 0)
        throw std::invalid_argument("icon size must be a multiple of 32");
    const int count = static_cast<int>(title.letters.size());
    if (count < 1 || count > 2 * LETTERS_ON_FIRST_LINE)
        throw std::invalid_argument("the icon holds one to six title letters");
    GridImage grid;
    drawBackground(grid);
    const int lines[2] = {std::min(count, LETTERS_ON_FIRST_LINE),
                          std::max(0, count - LETTERS_ON_FIRST_LINE)};
    const int lineCount = lines[1] > 0 ? 2 : 1;
    // Five letters make lines of 3 and 2: the height is 24, so the lines start at 4 and 18, and
    // their widths of 28 and 18 start them at 2 and 7.
    const int height = lineCount * LETTER_HEIGHT + (lineCount - 1) * LINE_GAP;
    int top = (ICON_GRID - height) / 2;
    int next = 0;
    for (int line = 0; line < lineCount; ++line) {
        int left = (ICON_GRID - lineWidth(lines[line])) / 2;
        for (int i = 0; i < lines[line]; ++i, ++next) {
            drawLetter(grid, title.letters[static_cast<std::size_t>(next)], left, top);
            left += LETTER_WIDTH + LETTER_GAP;
        }
        top += LETTER_HEIGHT + LINE_GAP;
    }
    const int unit = size / ICON_GRID;
    RgbaImage image{size, size, std::vector<uint32_t>(static_cast<std::size_t>(size * size))};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.pixels[static_cast<std::size_t>(y * size + x)] = grid.cells[y / unit][x / unit];
    return image;
}

}  // namespace quorx::icon
