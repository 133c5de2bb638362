#include "platform/vga/scaling.h"

#include <gtest/gtest.h>

namespace quorx::vga {
namespace {

TEST(Scaling, LargestWholeMultipleThatFitsCentred) {
    struct Case {
        int windowWidth, windowHeight, scale, x, y;
    };
    for (const Case c :
         {Case{720, 400, 1, 0, 0}, Case{1439, 799, 1, 359, 199}, Case{1440, 800, 2, 0, 0},
          Case{1920, 1080, 2, 240, 140}, Case{3840, 2160, 5, 120, 80}, Case{2000, 800, 2, 280, 0},
          Case{640, 480, 1, -40, 40}}) {
        const Viewport v = fitViewport(c.windowWidth, c.windowHeight);
        EXPECT_EQ(v.scale, c.scale) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.y, c.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.width, 720 * c.scale);
        EXPECT_EQ(v.height, 400 * c.scale);
    }
}

TEST(Scaling, WindowPixelsBackToImagePixelsHeldToTheEdges) {
    const Viewport v = fitViewport(1920, 1080);  // scale 2 at (240, 140)
    struct Case {
        int wx, wy;
        ImagePoint point;
        bool inside;
    };
    for (const Case c : {Case{240, 140, {0, 0}, true}, Case{241, 141, {0, 0}, true},
                         Case{242, 143, {1, 1}, true}, Case{1679, 939, {719, 399}, true},
                         Case{1680, 940, {719, 399}, false}, Case{0, 0, {0, 0}, false},
                         Case{239, 500, {0, 180}, false}, Case{1919, 1079, {719, 399}, false}}) {
        EXPECT_EQ(windowToImage(v, c.wx, c.wy), c.point) << c.wx << "," << c.wy;
        EXPECT_EQ(insideImage(v, c.wx, c.wy), c.inside) << c.wx << "," << c.wy;
    }
    for (ImagePoint p : {ImagePoint{0, 0}, ImagePoint{360, 192}, ImagePoint{719, 399}}) {
        const ImagePoint w = imageToWindow(v, p);
        EXPECT_EQ(windowToImage(v, w.x, w.y), p);
    }
}

}  // namespace
}  // namespace quorx::vga
