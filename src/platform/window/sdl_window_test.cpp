#include "platform/window/sdl_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/window/window_test_support.h"

namespace quorx::window {
namespace {

class SdlWindowTest : public ::testing::Test {
  protected:
    SdlWindowTest() { useDummyVideo(); }
};

// A page whose pixel colour tells where it is, so that a misplaced or stretched copy shows.
std::vector<uint32_t> patternPage() {
    std::vector<uint32_t> page(PAGE_WIDTH * PAGE_HEIGHT);
    for (int y = 0; y < PAGE_HEIGHT; ++y)
        for (int x = 0; x < PAGE_WIDTH; ++x)
            page[static_cast<std::size_t>(y * PAGE_WIDTH + x)] =
                0xFF000000u | static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
    return page;
}

TEST_F(SdlWindowTest, ShowsThePageAtAWholeMultipleWithBlackBars) {
    SdlWindow window;
    const auto page = patternPage();
    for (const auto& size : {std::pair{720, 400}, std::pair{1600, 900}, std::pair{1000, 1000}}) {
        SDL_SetWindowSize(window.sdl(), size.first, size.second);
        window.show(page.data());
        const Screenshot shot = readScreen(window.renderer());
        const Rect r = fitPage(shot.width, shot.height);
        ASSERT_EQ(shot.width, size.first);
        const int scale = r.w / PAGE_WIDTH;
        for (const PagePoint p : {PagePoint{0, 0}, PagePoint{719, 399}, PagePoint{360, 17}}) {
            const uint32_t want = page[static_cast<std::size_t>(p.y * PAGE_WIDTH + p.x)];
            EXPECT_EQ(shot.at(r.x + p.x * scale, r.y + p.y * scale), want) << size.first;
            EXPECT_EQ(shot.at(r.x + p.x * scale + scale - 1, r.y + p.y * scale + scale - 1), want);
        }
        if (r.x > 0) {
            EXPECT_EQ(shot.at(r.x - 1, r.y), 0xFF000000u);
        }
        if (r.y > 0) {
            EXPECT_EQ(shot.at(r.x, r.y - 1), 0xFF000000u);
        }
    }
}

TEST_F(SdlWindowTest, PointerPositionsMapOntoThePage) {
    SdlWindow window;
    SDL_SetWindowSize(window.sdl(), 1600, 900);  // 2x at (80, 50)
    const PagePoint p = window.pagePixelAt(80 + 2 * 100 + 1, 50 + 2 * 30);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 30);
}

TEST_F(SdlWindowTest, AltEnterSwitchesFullScreenAndBack) {
    SdlWindow window;
    EXPECT_FALSE(window.fullScreen());
    window.toggleFullScreen();
    EXPECT_TRUE(window.fullScreen());
    window.toggleFullScreen();
    EXPECT_FALSE(window.fullScreen());
}

}  // namespace
}  // namespace quorx::window
