#include "platform/window/sdl_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/window_test_support.h"

namespace quorx::window {
namespace {

using vga::IMAGE_HEIGHT;
using vga::IMAGE_WIDTH;

class SdlWindowTest : public ::testing::Test {
  protected:
    SdlWindowTest() { useDummyVideo(); }
};

// An image whose pixel colour tells where it is, so that a misplaced or stretched copy shows.
std::vector<uint32_t> patternImage() {
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT);
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
        for (int x = 0; x < IMAGE_WIDTH; ++x)
            image[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] =
                0xFF000000u | static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
    return image;
}

constexpr vga::PixelRect WHOLE{0, 0, IMAGE_WIDTH, IMAGE_HEIGHT};

TEST_F(SdlWindowTest, ShowsTheImageAtAWholeMultipleWithBlackBars) {
    SdlWindow window;
    const auto image = patternImage();
    for (const auto& size : {std::pair{720, 400}, std::pair{1600, 900}, std::pair{1000, 1000}}) {
        SDL_SetWindowSize(window.sdl(), size.first, size.second);
        window.show(image.data(), WHOLE);
        const Screenshot shot = readScreen(window.renderer());
        ASSERT_EQ(shot.width, size.first);
        const vga::Viewport v = window.viewport();
        for (const auto p :
             {vga::ImagePoint{0, 0}, vga::ImagePoint{719, 399}, vga::ImagePoint{360, 17}}) {
            const uint32_t want = image[static_cast<std::size_t>(p.y * IMAGE_WIDTH + p.x)];
            const int x = v.x + p.x * v.scale, y = v.y + p.y * v.scale;
            EXPECT_EQ(shot.at(x, y), want) << size.first;
            EXPECT_EQ(shot.at(x + v.scale - 1, y + v.scale - 1), want) << size.first;
        }
        if (v.x > 0) {
            EXPECT_EQ(shot.at(v.x - 1, v.y), 0xFF000000u);
        }
        if (v.y > 0) {
            EXPECT_EQ(shot.at(v.x, v.y - 1), 0xFF000000u);
        }
    }
}

TEST_F(SdlWindowTest, OnlyTheChangedPartIsTakenFromTheImage) {
    SdlWindow window;
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT, 0xFF0000AAu);
    window.show(image.data(), WHOLE);
    std::fill(image.begin(), image.end(), 0xFFFFFFFFu);
    window.show(image.data(), vga::PixelRect{9, 16, 9, 16});  // the cell at row 2, column 2
    const Screenshot shot = readScreen(window.renderer());
    const vga::Viewport v = window.viewport();
    EXPECT_EQ(shot.at(v.x + 9, v.y + 16), 0xFFFFFFFFu);
    EXPECT_EQ(shot.at(v.x + 17, v.y + 31), 0xFFFFFFFFu);
    EXPECT_EQ(shot.at(v.x + 18, v.y + 16), 0xFF0000AAu);
    EXPECT_EQ(shot.at(v.x + 8, v.y + 16), 0xFF0000AAu);
}

TEST_F(SdlWindowTest, PointerPositionsMapOntoTheImage) {
    SdlWindow window;
    SDL_SetWindowSize(window.sdl(), 1600, 900);  // 2x at (80, 50)
    EXPECT_EQ(window.imagePixelAt(80 + 2 * 100 + 1, 50 + 2 * 30), (vga::ImagePoint{100, 30}));
    EXPECT_EQ(window.imagePixelAt(0, 0), (vga::ImagePoint{0, 0}));  // over the bars: the edge
}

TEST_F(SdlWindowTest, FullScreenSwitchesOnAndOff) {
    SdlWindow window;
    EXPECT_FALSE(window.fullScreen());
    window.toggleFullScreen();
    EXPECT_TRUE(window.fullScreen());
    window.toggleFullScreen();
    EXPECT_FALSE(window.fullScreen());
}

}  // namespace
}  // namespace quorx::window
