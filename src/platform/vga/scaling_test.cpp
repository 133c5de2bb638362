#include "platform/vga/scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorx::vga {
namespace {

TEST(Scaling, LargestWholeMultipleThatFitsCentred) {
    struct Case {
        int windowWidth, windowHeight, scale, x, y;
    };
    for (const Case c :
         {Case{720, 400, 1, 0, 0}, Case{1439, 799, 1, 359, 199}, Case{1440, 800, 2, 0, 0},
          Case{1920, 1080, 2, 240, 140}, Case{3840, 2160, 5, 120, 80}, Case{2000, 800, 2, 280, 0},
          Case{2880, 1600, 4, 0, 0}}) {
        const Viewport v = fitViewport(c.windowWidth, c.windowHeight);
        EXPECT_EQ(v.scale, c.scale) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.y, c.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.width, 720 * c.scale);
        EXPECT_EQ(v.height, 400 * c.scale);
    }
}

TEST(Scaling, AWindowSmallerThanTheImageShowsAllOfItReducedAndCentred) {
    struct Case {
        int windowWidth, windowHeight, x, y, width, height;
    };
    for (const Case c :
         {Case{500, 300, 0, 11, 500, 277}, Case{640, 480, 0, 62, 640, 355},
          Case{719, 400, 0, 0, 719, 399}, Case{720, 399, 1, 0, 718, 399},
          Case{360, 200, 0, 0, 360, 200}, Case{720, 300, 90, 0, 540, 300},
          Case{1000, 399, 141, 0, 718, 399}, Case{0, 0, 0, 0, 0, 0}, Case{-5, 10, 0, 5, 0, 0}}) {
        const Viewport v = fitViewport(c.windowWidth, c.windowHeight);
        EXPECT_EQ(v.scale, 0) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.y, c.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.width, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.height, c.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(Scaling, WindowPixelsBackToImagePixelsHeldToTheEdges) {
    struct Case {
        int wx, wy;
        ImagePoint point;
        bool inside;
    };
    const Viewport twice = fitViewport(1920, 1080);  // scale 2 at (240, 140)
    for (const Case c : {Case{240, 140, {0, 0}, true}, Case{241, 141, {0, 0}, true},
                         Case{242, 143, {1, 1}, true}, Case{1679, 939, {719, 399}, true},
                         Case{1680, 940, {719, 399}, false}, Case{0, 0, {0, 0}, false},
                         Case{239, 500, {0, 180}, false}, Case{1919, 1079, {719, 399}, false}}) {
        EXPECT_EQ(windowToImage(twice, c.wx, c.wy), c.point) << c.wx << "," << c.wy;
        EXPECT_EQ(insideImage(twice, c.wx, c.wy), c.inside) << c.wx << "," << c.wy;
    }
    const Viewport half = fitViewport(360, 300);  // 360 x 200 at (0, 50)
    // Each window pixel covers two image pixels each way: the one at its centre is the second.
    for (const Case c :
         {Case{0, 50, {1, 1}, true}, Case{1, 51, {3, 3}, true}, Case{359, 249, {719, 399}, true},
          Case{200, 49, {401, 0}, false}, Case{200, 250, {401, 399}, false}}) {
        EXPECT_EQ(windowToImage(half, c.wx, c.wy), c.point) << c.wx << "," << c.wy;
        EXPECT_EQ(insideImage(half, c.wx, c.wy), c.inside) << c.wx << "," << c.wy;
    }
}

TEST(Scaling, APartOfTheImageLandsOnTheWindowPixelsThatShowIt) {
    const PixelRect cell{9, 16, 9, 16};  // row 2, column 2
    EXPECT_EQ(windowRectOf(fitViewport(1920, 1080), cell), (PixelRect{258, 172, 18, 32}));
    EXPECT_EQ(windowRectOf(fitViewport(720, 400), cell), cell);
    // At half size the cell starts half way into window pixel 4 and ends on the edge of 9.
    EXPECT_EQ(windowRectOf(fitViewport(360, 200), cell), (PixelRect{4, 8, 5, 8}));
    EXPECT_EQ(windowRectOf(fitViewport(500, 300), (PixelRect{0, 0, 720, 400})),
              (PixelRect{0, 11, 500, 277}));
    EXPECT_TRUE(windowRectOf(fitViewport(720, 400), PixelRect{}).empty());
}

// An image whose pixel colour tells where it is, so that a misplaced copy shows.
std::vector<uint32_t> patternImage() {
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT);
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
        for (int x = 0; x < IMAGE_WIDTH; ++x)
            image[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] =
                0xFF000000u | static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
    return image;
}

constexpr uint32_t UNTOUCHED = 0x12345678u;

// A window's pixels, all UNTOUCHED, with the target of one drawScaled in it.
struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    Canvas(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), UNTOUCHED) {}
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void draw(const uint32_t* image, const Viewport& v, const PixelRect& target) {
        drawScaled(image, v, target, pixels.data() + target.y * width + target.x, width);
    }
};

TEST(Scaling, AWholeMultipleDrawsEachWindowPixelFromTheImagePixelUnderIt) {
    const auto image = patternImage();
    for (const auto& size : {std::pair{720, 400}, std::pair{2200, 1300}, std::pair{1440, 900}}) {
        Canvas canvas(size.first, size.second);
        const Viewport v = fitViewport(canvas.width, canvas.height);
        // A part that starts and ends inside window pixels' multiples, as a clipped one may.
        const PixelRect part = windowRectOf(v, PixelRect{100, 50, 37, 21});
        const PixelRect target{part.x + 1, part.y + 1, part.width - 1, part.height - 1};
        canvas.draw(image.data(), v, target);
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const bool drawn = x >= target.x && x < target.x + target.width && y >= target.y &&
                                   y < target.y + target.height;
                const ImagePoint p = windowToImage(v, x, y);
                const uint32_t want =
                    drawn ? image[static_cast<std::size_t>(p.y * IMAGE_WIDTH + p.x)] : UNTOUCHED;
                ASSERT_EQ(canvas.at(x, y), want) << size.first << ": " << x << "," << y;
            }
        }
    }
}

TEST(Scaling, AReducedImageAveragesTheImagePixelsEachWindowPixelCovers) {
    // Black and white pixels in a checkerboard: at half size every window pixel covers two of
    // each, and is mid grey; one colour everywhere stays that colour at any size.
    std::vector<uint32_t> checkers(IMAGE_WIDTH * IMAGE_HEIGHT);
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
        for (int x = 0; x < IMAGE_WIDTH; ++x)
            checkers[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] =
                (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    const std::vector<uint32_t> plain(IMAGE_WIDTH * IMAGE_HEIGHT, 0xFF55FF55u);
    struct Case {
        const std::vector<uint32_t>* image;
        int windowWidth, windowHeight;
        uint32_t want;
    };
    for (const Case c :
         {Case{&checkers, 360, 200, 0xFF808080u}, Case{&plain, 500, 300, 0xFF55FF55u},
          Case{&plain, 719, 400, 0xFF55FF55u}, Case{&plain, 97, 61, 0xFF55FF55u}}) {
        Canvas canvas(c.windowWidth, c.windowHeight);
        const Viewport v = fitViewport(canvas.width, canvas.height);
        const PixelRect whole = windowRectOf(v, PixelRect{0, 0, IMAGE_WIDTH, IMAGE_HEIGHT});
        canvas.draw(c.image->data(), v, whole);
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const uint32_t want = insideImage(v, x, y) ? c.want : UNTOUCHED;
                ASSERT_EQ(canvas.at(x, y), want) << c.windowWidth << ": " << x << "," << y;
            }
        }
    }
    // Where the image changes from one colour to another inside a window pixel, it blends them
    // by how much of it each covers: at 2/3 size window column 1 covers image columns 1.5-3.
    std::vector<uint32_t> stripe(IMAGE_WIDTH * IMAGE_HEIGHT, 0xFF000000u);
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
        stripe[static_cast<std::size_t>(y * IMAGE_WIDTH + 2)] = 0xFF0000FFu;
    Canvas canvas(480, 267);
    const Viewport v = fitViewport(canvas.width, canvas.height);
    ASSERT_EQ(v.width, 480);
    canvas.draw(stripe.data(), v, PixelRect{0, v.y, 3, 1});
    EXPECT_EQ(canvas.at(0, v.y), 0xFF000000u);
    EXPECT_EQ(canvas.at(1, v.y), 0xFF0000AAu);  // two thirds of its width are column 2
    EXPECT_EQ(canvas.at(2, v.y), 0xFF000000u);
}

}  // namespace
}  // namespace quorx::vga
