/*
 * Rebinds one key of each player and checks that these and some unchanged keys reach the right pad
 * and position.
 */
#include "ui/gamepad_bindings.h"

#include <gtest/gtest.h>

#include "fake/fake_machine.h"

namespace quorx {
namespace {

TEST(GamepadBindings, EachPadActsAsItsPlayersEightKeysInKeypadOrder) {
    fake::FakeMachine machine;
    Program program(machine);
    program.settings.keyBindings[2] = charKey('I');           // player 1's up, rebound
    // Entry 13 is 8 + 4 + 1, so it must arrive as index 4 of pad 2.
    program.settings.keyBindings[13] = shiftKey(SHIFT_LEFT);  // player 2's right
    bindGamepads(program);
    const GamepadKeys& one = machine.gamepadKeys(1);
    const GamepadKeys& two = machine.gamepadKeys(2);
    EXPECT_EQ(one[0], extendedKey(SCAN_HOME));
    EXPECT_EQ(one[1], "I");
    EXPECT_EQ(one[7], extendedKey(SCAN_PGDN));
    EXPECT_EQ(two[0], "Q");
    EXPECT_EQ(two[4], shiftKey(SHIFT_LEFT));
    EXPECT_EQ(two[6], "X");
}

}  // namespace
}  // namespace quorx
