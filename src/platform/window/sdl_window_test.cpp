/*
 * Opens SdlWindow objects without a real display, gives them images and reads the window's pixels
 * back to see what was drawn and where. A test usually sets the window's size, calls show with the
 * parts that changed, takes a screenshot and compares it at places worked out from viewport(). To
 * prove that something was not drawn, a test first paints the surface behind the window's back in
 * a colour of its own and looks for that colour afterwards. The remaining tests cover pointer
 * mapping, full screen and the choice of video driver.
 */
#include "platform/window/sdl_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "support/window_test_support.h"

namespace quorx::window {
namespace {

using vga::IMAGE_HEIGHT;
using vga::IMAGE_WIDTH;

class SdlWindowTest : public ::testing::Test {
  protected:
    // The fixture is built before the test's body, so the driver is chosen before an SdlWindow
    // starts SDL's video in its own constructor.
    SdlWindowTest() { useDummyVideo(); }
};

// An image whose pixel colour tells where it is, so that a misplaced or stretched copy shows.
std::vector<uint32_t> patternImage() {
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT);
    // x goes into the bits from 12 up and y into those below; y stays under 400, so the two never
    // overlap. Pixel (360, 17) is 0xFF168011.
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
        for (int x = 0; x < IMAGE_WIDTH; ++x)
            image[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] =
                0xFF000000u | static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
    return image;
}

constexpr vga::PixelRect WHOLE_RECT{0, 0, IMAGE_WIDTH, IMAGE_HEIGHT};
// A span owns nothing, so the rectangle it points to is a constant that lasts as long as the
// program.
const std::span<const vga::PixelRect> WHOLE{&WHOLE_RECT, 1};

// The cell at (row, column), 1-based as the page counts them, in image pixels.
constexpr vga::PixelRect cell(int row, int column) {
    // cell(2, 2) covers x 9 to 17 and y 16 to 31; cell(25, 80) starts at (711, 384) and ends on
    // the image's last pixel.
    return vga::PixelRect{(column - 1) * 9, (row - 1) * 16, 9, 16};
}

TEST_F(SdlWindowTest, ShowsTheImageAtAWholeMultipleWithBlackBars) {
    SdlWindow window;
    const auto image = patternImage();
    // The first size fits exactly and has no bars, the second takes 2x with bars all round, and
    // the third stays at 1x because its width has no room for two images.
    for (const auto& size : {std::pair{720, 400}, std::pair{1600, 900}, std::pair{1000, 1000}}) {
        // The resize event sets repaint_ through the event filter, so the show that follows draws
        // the bars too and not the image alone.
        SDL_SetWindowSize(window.sdl(), size.first, size.second);
        window.show(image.data(), WHOLE);
        const Screenshot shot = readScreen(window.sdl());
        // Stops the test here, since the positions below would mean nothing in a screenshot of
        // another size.
        ASSERT_EQ(shot.width, size.first);
        const vga::Viewport v = window.viewport();
        for (const auto p :
             {vga::ImagePoint{0, 0}, vga::ImagePoint{719, 399}, vga::ImagePoint{360, 17}}) {
            const uint32_t want = image[static_cast<std::size_t>(p.y * IMAGE_WIDTH + p.x)];
            const int x = v.x + p.x * v.scale, y = v.y + p.y * v.scale;
            // The first and last window pixels of one enlarged image pixel: at 2x, (360, 17) fills
            // (800, 84) to (801, 85).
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

TEST_F(SdlWindowTest, OnlyTheChangedPartIsDrawnFromTheImage) {
    SdlWindow window;
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT, 0xFF0000AAu);
    window.show(image.data(), WHOLE);
    // Changes every pixel in memory but reports one cell below, so blue left outside that cell
    // shows that only the reported part was copied.
    std::fill(image.begin(), image.end(), 0xFFFFFFFFu);
    const vga::PixelRect changed = cell(2, 2);
    window.show(image.data(), {&changed, 1});
    const Screenshot shot = readScreen(window.sdl());
    const vga::Viewport v = window.viewport();
    // These offsets count image pixels as window pixels, which holds at scale 1 only. They are the
    // corners of cell(2, 2), then its neighbours to the right and left.
    EXPECT_EQ(shot.at(v.x + 9, v.y + 16), 0xFFFFFFFFu);
    EXPECT_EQ(shot.at(v.x + 17, v.y + 31), 0xFFFFFFFFu);
    EXPECT_EQ(shot.at(v.x + 18, v.y + 16), 0xFF0000AAu);
    EXPECT_EQ(shot.at(v.x + 8, v.y + 16), 0xFF0000AAu);
}

TEST_F(SdlWindowTest, AWindowSmallerThanTheImageShowsAllOfItReducedAndCentred) {
    SdlWindow window;
    // Four quarters of four colours: each corner of the reduced image is its quarter's colour.
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT);
    const uint32_t quarters[2][2] = {{0xFFAA0000u, 0xFF00AA00u}, {0xFF0000AAu, 0xFFAAAA00u}};
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
        for (int x = 0; x < IMAGE_WIDTH; ++x)
            image[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] =
                quarters[y < IMAGE_HEIGHT / 2 ? 0 : 1][x < IMAGE_WIDTH / 2 ? 0 : 1];
    SDL_SetWindowSize(window.sdl(), 500, 300);
    window.show(image.data(), WHOLE);
    const Screenshot shot = readScreen(window.sdl());
    ASSERT_EQ(shot.width, 500);
    const vga::Viewport v = window.viewport();
    // A scale of 0 marks a reduced image, so its edges come from the width and height instead. The
    // width decides: 400 * 500 / 720 gives 277 rows, leaving 23 for the bars, 11 above and 12
    // below.
    EXPECT_EQ(v.scale, 0);
    EXPECT_EQ((std::vector<int>{v.x, v.y, v.width, v.height}), (std::vector<int>{0, 11, 500, 277}));
    const int right = v.x + v.width - 1, bottom = v.y + v.height - 1;
    EXPECT_EQ(shot.at(v.x, v.y), quarters[0][0]);
    EXPECT_EQ(shot.at(right, v.y), quarters[0][1]);
    EXPECT_EQ(shot.at(v.x, bottom), quarters[1][0]);
    EXPECT_EQ(shot.at(right, bottom), quarters[1][1]);
    EXPECT_EQ(shot.at(250, v.y - 1), 0xFF000000u);  // the bars
    EXPECT_EQ(shot.at(250, bottom + 1), 0xFF000000u);
    // The pointer maps onto the reduced image: its last window pixel is the image's last.
    EXPECT_EQ(window.imagePixelAt(right, bottom), (vga::ImagePoint{719, 399}));
    // Never smaller than half the image each way.
    SDL_SetWindowSize(window.sdl(), 100, 50);
    // SDL holds the size to the minimum that the window's constructor set, so 100 x 50 comes out
    // as 360 x 200.
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdl(), &w, &h);
    EXPECT_EQ(w, IMAGE_WIDTH / 2);
    EXPECT_EQ(h, IMAGE_HEIGHT / 2);
}

// Paints the whole window surface one colour, as the window would look if nothing were drawn.
void paintSurface(SDL_Window* window, uint32_t colour) {
    // Goes round SdlWindow, whose repaint_ and unshown_ stay as they were, so its next draw does
    // not know that the surface was overwritten.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(
        surface, nullptr,
        SDL_MapRGB(surface->format, colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF));
}

// None of the test images holds this colour, so finding it means that the pixel was left alone.
constexpr uint32_t NOT_DRAWN = 0xFF123456u;

// Whether the window pixels of the cell at (row, column) are all `colour`.
bool cellIs(const Screenshot& shot, const vga::Viewport& v, int row, int column, uint32_t colour) {
    // Needs a whole multiple: with a scale of 0 the loops compare nothing and the answer is true.
    // At 2x from (80, 50), cell (2, 2) is the 18 x 32 block at (98, 82).
    for (int y = 0; y < 16 * v.scale; ++y)
        for (int x = 0; x < 9 * v.scale; ++x)
            if (shot.at(v.x + ((column - 1) * 9) * v.scale + x,
                        v.y + ((row - 1) * 16) * v.scale + y) != colour)
                return false;
    return true;
}

TEST_F(SdlWindowTest, DrawsOnlyTheCellsThatChanged) {
    SdlWindow window;
    SDL_SetWindowSize(window.sdl(), 1600, 900);  // 2x at (80, 50)
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT, 0xFF0000AAu);
    // This show uses up the repaint a new or resized window starts with; without it the second
    // show would draw everything and cover the marker colour.
    window.show(image.data(), WHOLE);
    paintSurface(window.sdl(), NOT_DRAWN);
    // Two cells far apart change: only they are drawn, not the box round them.
    for (int y = 16; y < 32; ++y)
        for (int x = 9; x < 18; ++x)
            image[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] = 0xFFFFFFFFu;
    for (int y = 384; y < 400; ++y)
        for (int x = 711; x < 720; ++x)
            image[static_cast<std::size_t>(y * IMAGE_WIDTH + x)] = 0xFFFFFF55u;
    // Two parts stay separate because they are within MAX_PARTS; a longer list than that is merged
    // into one box, and the cells between would be drawn as well.
    const std::vector<vga::PixelRect> changed{cell(2, 2), cell(25, 80)};
    window.show(image.data(), changed);
    const Screenshot shot = readScreen(window.sdl());
    const vga::Viewport v = window.viewport();
    EXPECT_TRUE(cellIs(shot, v, 2, 2, 0xFFFFFFFFu));
    EXPECT_TRUE(cellIs(shot, v, 25, 80, 0xFFFFFF55u));
    // Neighbours of both cells, one cell in the middle of the box round them, and one outside it.
    for (const auto& [row, column] : {std::pair{2, 3}, std::pair{3, 2}, std::pair{12, 40},
                                      std::pair{25, 79}, std::pair{24, 80}, std::pair{1, 1}})
        EXPECT_TRUE(cellIs(shot, v, row, column, NOT_DRAWN)) << row << "," << column;
    EXPECT_EQ(shot.at(0, 0), NOT_DRAWN);  // nor the bars
    // Shown again (uncovered), all of it is drawn, bars and all.
    window.showAgain();
    const Screenshot again = readScreen(window.sdl());
    EXPECT_TRUE(cellIs(again, v, 12, 40, 0xFF0000AAu));
    EXPECT_EQ(again.at(0, 0), 0xFF000000u);
}

TEST_F(SdlWindowTest, DrawsNothingWhileHiddenAndWhatChangedOnceShown) {
    SdlWindow window;
    std::vector<uint32_t> image(IMAGE_WIDTH * IMAGE_HEIGHT, 0xFF0000AAu);
    window.show(image.data(), WHOLE);
    SDL_HideWindow(window.sdl());
    paintSurface(window.sdl(), NOT_DRAWN);
    std::fill(image.begin(), image.end(), 0xFFAA0000u);
    const std::vector<vga::PixelRect> corners{cell(1, 1), cell(25, 80)};
    // Two calls with one part each, so that the second must add to what is waiting and not replace
    // it.
    window.show(image.data(), std::span(corners).first(1));
    window.show(image.data(), std::span(corners).last(1));
    // While hidden, draw() returns before it clears repaint_ or the waiting parts, so both
    // requests last until the window shows.
    window.showAgain();
    const vga::Viewport v = window.viewport();
    EXPECT_TRUE(cellIs(readScreen(window.sdl()), v, 1, 1, NOT_DRAWN));
    SDL_ShowWindow(window.sdl());
    window.show(image.data(), {});  // nothing new: what waited is drawn
    const Screenshot shot = readScreen(window.sdl());
    EXPECT_TRUE(cellIs(shot, v, 1, 1, 0xFFAA0000u));
    EXPECT_TRUE(cellIs(shot, v, 25, 80, 0xFFAA0000u));
}

// Needs no window, as the function looks at its two strings alone. An empty request counts as
// none, and a named one is accepted without being compared with the driver chosen.
TEST(SdlVideoDriver, TheDriversForTestsOnlyWhenAskedFor) {
    struct Case {
        const char* chosen;
        const char* asked;
        bool accepted;
    };
    for (const Case c : {Case{"x11", nullptr, true}, Case{"wayland", "", true},
                         Case{"offscreen", nullptr, false}, Case{"dummy", "", false},
                         Case{"offscreen", "offscreen", true}, Case{"dummy", "dummy", true},
                         Case{"dummy", "x11,dummy", true}, Case{nullptr, nullptr, false}}) {
        EXPECT_EQ(acceptsVideoDriver(c.chosen, c.asked), c.accepted)
            << (c.chosen ? c.chosen : "null") << " / " << (c.asked ? c.asked : "null");
    }
}

TEST_F(SdlWindowTest, PointerPositionsMapOntoTheImage) {
    SdlWindow window;
    SDL_SetWindowSize(window.sdl(), 1600, 900);  // 2x at (80, 50)
    // The extra 1 picks the second window pixel of a doubled one: (281 - 80) / 2 still gives 100.
    EXPECT_EQ(window.imagePixelAt(80 + 2 * 100 + 1, 50 + 2 * 30), (vga::ImagePoint{100, 30}));
    EXPECT_EQ(window.imagePixelAt(0, 0), (vga::ImagePoint{0, 0}));  // over the bars: the edge
}

// fullScreen() reads SDL's window flags, so this checks the state SDL reports after each switch.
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
