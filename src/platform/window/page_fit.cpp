/*
 * Places the page in an output and converts points between the two, all in integer arithmetic with
 * nothing kept between calls. Both conversions must get the rectangle fitPage gave for the current
 * output.
 */
#include "platform/window/page_fit.h"

#include <algorithm>

namespace quorx::window {

namespace {
// A new window leaves at least this part of the desktop free (title bars, panels).
constexpr int ROOM_PERCENT = 90;
}  // namespace

Rect fitPage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // The tighter side decides: 1439 x 800 gives min(1, 2) = 1.
    const int multiple = std::min(width / PAGE_WIDTH, height / PAGE_HEIGHT);
    Rect r;
    if (multiple >= 1) {
        r.w = PAGE_WIDTH * multiple;
        r.h = PAGE_HEIGHT * multiple;
    } else if (width * PAGE_HEIGHT <= height * PAGE_WIDTH) {
        // The width is the tighter side here, compared by cross products to avoid fractions: 360 x
        // 400 gives a page of 360 x 200.
        r.w = width;
        r.h = std::max(1, width * PAGE_HEIGHT / PAGE_WIDTH);
    } else {
        r.h = height;
        r.w = std::max(1, height * PAGE_WIDTH / PAGE_HEIGHT);
    }
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
}

int initialScale(int usableWidth, int usableHeight) {
    const int multiple = std::min(usableWidth * ROOM_PERCENT / 100 / PAGE_WIDTH,
                                  usableHeight * ROOM_PERCENT / 100 / PAGE_HEIGHT);
    return std::max(1, multiple);
}

PagePoint pagePixelAt(const Rect& page, int x, int y) {
    if (page.w <= 0 || page.h <= 0) return {};
    // Stopping at the last covered pixel keeps the result below PAGE_WIDTH.
    x = std::clamp(x, page.x, page.x + page.w - 1);
    y = std::clamp(y, page.y, page.y + page.h - 1);
    // 64-bit: an output of many thousand pixels times the page's size still fits.
    const auto px = static_cast<long long>(x - page.x) * PAGE_WIDTH / page.w;
    const auto py = static_cast<long long>(y - page.y) * PAGE_HEIGHT / page.h;
    return PagePoint{static_cast<int>(px), static_cast<int>(py)};
}

void outputPointOf(const Rect& page, PagePoint p, int& x, int& y) {
    // Doubling expresses the half pixel in integers: at twice the size, pixel 0 lands 1 output
    // pixel in.
    x = page.x + static_cast<int>((2LL * p.x + 1) * page.w / (2 * PAGE_WIDTH));
    y = page.y + static_cast<int>((2LL * p.y + 1) * page.h / (2 * PAGE_HEIGHT));
}

}  // namespace quorx::window
