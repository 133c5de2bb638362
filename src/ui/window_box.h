#pragma once
// Framed windows drawn straight onto the text screen; nothing under them is saved.
#include <string_view>

#include "services/text_console.h"

namespace quorx {

constexpr int BORDER_NONE = 0;
constexpr int BORDER_SINGLE = 1;
constexpr int BORDER_DOUBLE = 2;
constexpr int BORDER_SOLID = 3;
constexpr float BOX_STEP_DELAY = 0.01f;

// setColor (foreground, background), setCursor (row, column), printText (text).
void printAt(TextConsole& console, int row, int column, int foreground, int background,
             std::string_view text);

// A box with its border; with `shadow`, black blanks to its right (two columns, rows top + 1 to
// bottom) and below it (row bottom + 1, columns left + 2 to right + 2). With `explode`, the box
// grows from its centre in vsteps + 1 frames, each followed by a wait of BOX_STEP_DELAY.
void drawWindowBox(TextConsole& console, int top, int left, int bottom, int right, int foreground,
                   int background, int style, bool shadow, bool explode);

// Blanks a rectangle in a background colour; the foreground stays.
void clearRect(TextConsole& console, int top, int left, int bottom, int right, int background);

}  // namespace quorx
