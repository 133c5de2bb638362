/*
 * Builds a Settings without naming a value and compares its members with the defaults written out
 * here by hand, so a default changed in the struct fails until it is changed here too.
 */
#include "records/settings.h"

#include <gtest/gtest.h>

namespace quorx {
namespace {

TEST(Settings, AsBuiltTheyHoldTheDefaults) {
    const Settings s;
    EXPECT_EQ(s.playerCount, 1);
    EXPECT_EQ(s.allowDiagonals, 0);
    EXPECT_EQ(s.trailsDisappear, 1);
    EXPECT_EQ(s.obstaclesOn, 0);
    EXPECT_EQ(s.maxObstacles, 5);
    EXPECT_EQ(s.speedLevel, 3);
    EXPECT_EQ(s.colors, (std::array<int16_t, 7>{0, 9, 12, 11, 10, 13, 14}));
    // Spelled out instead of taken from defaultKeyBindings, which would compare the table with
    // itself. The first eight are player 1's extended keys, the rest player 2's letters.
    const KeyCode expected[KEY_BINDINGS] = {extendedKey(SCAN_HOME),
                                            extendedKey(SCAN_UP),
                                            extendedKey(SCAN_PGUP),
                                            extendedKey(SCAN_LEFT),
                                            extendedKey(SCAN_RIGHT),
                                            extendedKey(SCAN_END),
                                            extendedKey(SCAN_DOWN),
                                            extendedKey(SCAN_PGDN),
                                            "Q",
                                            "W",
                                            "E",
                                            "A",
                                            "D",
                                            "Z",
                                            "X",
                                            "C"};
    // keyBindings counts from 1 and expected from 0, hence k - 1.
    for (int k = 1; k <= KEY_BINDINGS; ++k) EXPECT_EQ(s.keyBindings[k], expected[k - 1]) << k;
}

}  // namespace
}  // namespace quorx
