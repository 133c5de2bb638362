/*
 * Checks initialScale around its thresholds and down to an empty desktop.
 */
#include "platform/window/window_size.h"

#include <gtest/gtest.h>

namespace quorx::window {
namespace {

TEST(WindowSize, InitialScaleLeavesRoomOnTheDesktop) {
    struct Case {
        int width, height, scale;
    };
    // Heights 890 and 880 leave 801 and 792 rows, on either side of scale 2.
    for (const Case c : {Case{1920, 1080, 2}, Case{1600, 890, 2}, Case{1600, 880, 1},
                         Case{3840, 2160, 4}, Case{640, 480, 1}, Case{0, 0, 1}}) {
        EXPECT_EQ(initialScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace quorx::window
