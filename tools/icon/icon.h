#pragma once
// The program's icon: the title letters of the main menu, Q U O over R X, in their colours on
// the star field's black, a square with rounded corners. Drawn on a grid of 32 x 32 and scaled
// by whole multiples, so that every size is as sharp as the text screen.
#include "encoder/title.h"
#include "icon/png.h"

namespace quorx::icon {

constexpr int ICON_GRID = 32;
// A maskable icon (a web app's, which the system cuts to its own shape: a circle, a rounded
// square) fills its square, and only the circle of 40 % of its side round the centre is sure to
// be seen: the same letters on a grid of 48, the black to the edges.
constexpr int MASKABLE_GRID = 48;

// The icon at size x size pixels; size is a multiple of ICON_GRID.
RgbaImage titleIcon(const encoder::Title& title, int size);
// The maskable icon at size x size pixels; size is a multiple of MASKABLE_GRID.
RgbaImage maskableIcon(const encoder::Title& title, int size);

}  // namespace quorx::icon
