/*
 * Draws framed boxes, their shadows and blank rectangles as runs of text on a TextConsole.
 * drawWindowBox picks a glyph set and calls drawPlainBox once, or once per frame of a growing box;
 * drawPlainBox sends its rows through printAt. Bounds are inclusive, and the console keeps the
 * colours and cursor that the last write left.
 */
#include "ui/window_box.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/cp437.h"

namespace quorx {
namespace {

struct BorderGlyphs {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr char BLOCK = static_cast<char>(FULL_BLOCK);
// Indexed by style, so the rows must stay in the order of BORDER_NONE to BORDER_SOLID, 0 to 3.
constexpr std::array<BorderGlyphs, 4> BORDERS = {{
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'},
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'},
    {BLOCK, BLOCK, BLOCK, BLOCK, BLOCK, BLOCK},
}};

void drawPlainBox(TextConsole& console, int top, int left, int bottom, int right, int foreground,
                  int background, const BorderGlyphs& g, bool shadow) {
    // Width inside the two border columns: left 3 and right 6 give 2, while left 3 and right 4
    // give 0, a box with no interior.
    const auto w = static_cast<std::size_t>(std::max(0, right - left - 1));
    const std::string blanks(w, ' ');
    printAt(console, top, left, foreground, background,
            g.topLeft + std::string(w, g.horizontal) + g.topRight);
    for (int r = top + 1; r <= bottom - 1; ++r) {
        printAt(console, r, left, foreground, background, g.vertical + blanks + g.vertical);
        if (shadow) printAt(console, r, right + 1, foreground, 0, "  ");
    }
    printAt(console, bottom, left, foreground, background,
            g.bottomLeft + std::string(w, g.horizontal) + g.bottomRight);
    if (shadow) {
        printAt(console, bottom, right + 1, foreground, 0, "  ");
        printAt(console, bottom + 1, left + 2, foreground, 0,
                std::string(static_cast<std::size_t>(right - left + 1), ' '));
    }
}

}  // namespace

void printAt(TextConsole& console, int row, int column, int foreground, int background,
             std::string_view text) {
    console.setColor(foreground, background);
    console.setCursor(row, column);
    console.printText(text);
}

void drawWindowBox(TextConsole& console, int top, int left, int bottom, int right, int foreground,
                   int background, int style, bool shadow, bool explode) {
    // A style outside 0 to 3 takes the nearest end, so 7 draws the solid border.
    const BorderGlyphs& glyphs = BORDERS[static_cast<std::size_t>(std::clamp(style, 0, 3))];
    const int vsteps = (bottom - top - 1) / 2;
    if (!explode || vsteps < 1) {
        // A box too short to grow (fewer than four rows) is drawn at once.
        drawPlainBox(console, top, left, bottom, right, foreground, background, glyphs, shadow);
        return;
    }
    const int hsteps = (right - left - 1) / 2;
    for (int k = 0; k <= vsteps; ++k) {
        const int t = top + vsteps - k;
        const int b = bottom - vsteps + k;
        // Rounding up spreads the columns over the frames and still reaches the full width at k =
        // vsteps. For columns 18 to 42 with vsteps 4 and hsteps 11, l runs 29, 26, 23, 20, 18, and
        // the right edge mirrors it as 60 - l.
        const int l = left + hsteps - (k * hsteps + vsteps - 1) / vsteps;  // ceil(k*h/v)
        drawPlainBox(console, t, l, b, right + left - l, foreground, background, glyphs, shadow);
        console.waitSeconds(BOX_STEP_DELAY);
    }
}

void clearRect(TextConsole& console, int top, int left, int bottom, int right, int background) {
    console.setBackground(background);
    const std::string blanks(static_cast<std::size_t>(std::max(0, right - left + 1)), ' ');
    for (int r = top; r <= bottom; ++r) {
        console.setCursor(r, left);
        console.printText(blanks);
    }
}

}  // namespace quorx
