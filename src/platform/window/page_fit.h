#pragma once
// Where the 720 x 400 page goes in a window of any size: scaled by the largest whole multiple
// that fits, so that every pixel of the VGA stays the same size, and centred with black bars
// round it. Only a window smaller than the page itself gets a fraction, so that nothing is cut.
namespace quorx::window {

constexpr int PAGE_WIDTH = 720;
constexpr int PAGE_HEIGHT = 400;
constexpr int CELL_WIDTH = 9;
constexpr int CELL_HEIGHT = 16;

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Rect&) const = default;
};

// The page's place in an output of width x height pixels.
Rect fitPage(int width, int height);

// The whole multiple for a new window on a usable desktop area: the largest that leaves some
// room round the window, at least 1.
int initialScale(int usableWidth, int usableHeight);

struct PagePoint {
    int x = 0;  // 0 .. PAGE_WIDTH - 1
    int y = 0;  // 0 .. PAGE_HEIGHT - 1
};

// The page pixel under a point of the output; a point over the bars takes the nearest pixel of
// the page's edge, so that the pointer still moves the mouse there.
PagePoint pagePixelAt(const Rect& page, int x, int y);
// The point of the output at the centre of a page pixel.
void outputPointOf(const Rect& page, PagePoint p, int& x, int& y);

}  // namespace quorx::window
