/*
 * Checks that setDefaults overwrites a Settings whose fields were changed, by comparing it field
 * by field with a freshly built one.
 */
#include "menu/main_menu.h"

#include <gtest/gtest.h>

namespace quorx {
namespace {

TEST(SetDefaults, PutsBackEverySetting) {
    Settings s;
    s.playerCount = 2;
    s.allowDiagonals = 1;
    s.trailsDisappear = 0;
    s.obstaclesOn = 1;
    s.maxObstacles = 25;
    s.speedLevel = 1;
    s.colors = {1, 2, 3, 4, 5, 6, 7};
    for (int k = 1; k <= KEY_BINDINGS; ++k) s.keyBindings[k] = charKey('K');
    setDefaults(s);
    // A new Settings is the yardstick, so the test holds for whatever defaults the type declares
    // and does not pin their values.
    const Settings defaults;
    EXPECT_EQ(s.playerCount, defaults.playerCount);
    EXPECT_EQ(s.allowDiagonals, defaults.allowDiagonals);
    EXPECT_EQ(s.trailsDisappear, defaults.trailsDisappear);
    EXPECT_EQ(s.obstaclesOn, defaults.obstaclesOn);
    EXPECT_EQ(s.maxObstacles, defaults.maxObstacles);
    EXPECT_EQ(s.speedLevel, defaults.speedLevel);
    EXPECT_EQ(s.colors, defaults.colors);
    for (int k = 1; k <= KEY_BINDINGS; ++k) EXPECT_EQ(s.keyBindings[k], defaults.keyBindings[k]);
}

}  // namespace
}  // namespace quorx
