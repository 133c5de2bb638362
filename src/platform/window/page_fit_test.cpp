/*
 * Checks the page's placement, the first window's scale and the mapping of points against values
 * worked out by hand. The cases sit on both sides of the limits where the result changes.
 */
#include "platform/window/page_fit.h"

#include <gtest/gtest.h>

namespace quorx::window {
namespace {

TEST(PageFit, WholeMultiplesCentredWithBars) {
    struct Case {
        int width, height;
        Rect page;
    };
    // For 3840 x 2160 both sides allow 5, so the page is 3600 x 2000 and the bars are 240 / 2 =
    // 120 and 160 / 2 = 80.
    for (const Case c : {
             Case{720, 400, {0, 0, 720, 400}},
             Case{1440, 800, {0, 0, 1440, 800}},
             Case{1439, 800, {359, 200, 720, 400}},  // a pixel short of 2x: stays 1x
             Case{1920, 1080, {240, 140, 1440, 800}},
             Case{3840, 2160, {120, 80, 3600, 2000}},
             Case{800, 2000, {40, 800, 720, 400}},
             Case{360, 400, {0, 100, 360, 200}},  // smaller than the page: a fraction
             Case{720, 200, {180, 0, 360, 200}},
             Case{0, 400, {0, 0, 0, 0}},
         }) {
        EXPECT_EQ(fitPage(c.width, c.height), c.page) << c.width << " x " << c.height;
    }
}

TEST(PageFit, InitialScaleLeavesRoomOnTheDesktop) {
    struct Case {
        int width, height, scale;
    };
    // Ninety percent of 890 is 801, enough for two pages of 400; of 880 it is 792, enough for one.
    for (const Case c : {Case{1920, 1080, 2}, Case{1600, 890, 2}, Case{1600, 880, 1},
                         Case{3840, 2160, 4}, Case{640, 480, 1}, Case{0, 0, 1}}) {
        EXPECT_EQ(initialScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

TEST(PageFit, PointsMapToPagePixelsAndBack) {
    const Rect page = fitPage(1920, 1080);  // 2x at (240, 140)
    struct Case {
        int x, y, pageX, pageY;
    };
    // In the last case x gives (1000 - 240) / 2 = 380, while y lies above the page and is clamped
    // to row 0.
    for (const Case c : {Case{240, 140, 0, 0}, Case{241, 141, 0, 0}, Case{242, 142, 1, 1},
                         Case{1679, 939, 719, 399}, Case{0, 0, 0, 0},  // over the bars: the edge
                         Case{1919, 1079, 719, 399}, Case{1000, 20, 380, 0}}) {
        const PagePoint p = pagePixelAt(page, c.x, c.y);
        EXPECT_EQ(p.x, c.pageX) << c.x;
        EXPECT_EQ(p.y, c.pageY) << c.y;
    }
    for (const PagePoint p : {PagePoint{0, 0}, PagePoint{360, 200}, PagePoint{719, 399}}) {
        int x = 0, y = 0;
        outputPointOf(page, p, x, y);
        const PagePoint back = pagePixelAt(page, x, y);
        EXPECT_EQ(back.x, p.x);
        EXPECT_EQ(back.y, p.y);
    }
}

}  // namespace
}  // namespace quorx::window
