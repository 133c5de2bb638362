// The option items, the submenus and the controls screen reached from the main menu of the
// whole program.
#include <gtest/gtest.h>

#include <vector>

#include "fake/fake_machine.h"
#include "menu/main_menu.h"

namespace quorx {
namespace {

const uint8_t CURRENT = makeAttribute(14, 5);
const KeyCode ENTER = charKey(KEY_ENTER);
const KeyCode ESCAPE = charKey(KEY_ESCAPE);

// Each test queues its whole key script first, runs the program to its end, then checks both the
// saved pages and the final `program.settings`.
struct OptionsScenario : ::testing::Test {
    fake::FakeMachine machine;
    // Built from `machine`, so it must stay declared after it: members are initialised in
    // declaration order.
    Program program{machine};
    // Page i is taken as key i is read, before that key acts, so the effect of key i shows on page
    // i + 1.
    std::vector<TextPage> pagesAtKeys;

    void SetUp() override {
        // Fake time, not real; a script that fails to quit ends in a `ScriptTimeout`, which `run`
        // does not catch, so the test fails.
        machine.setTimeLimit(fake::seconds(120));
        machine.setKeyHook(
            [this](fake::FakeMachine& m, const KeyCode&) { pagesAtKeys.push_back(m.page()); });
    }
    // Runs the program over the keys, which must end it.
    void run(const std::vector<KeyCode>& keys) {
        for (const KeyCode& k : keys) machine.typeKey(k);
        try {
            runProgram(program);
        } catch (const fake::ProgramEnded& ended) {
            EXPECT_EQ(ended.status, 0);
            return;
        }
    }
};

TEST_F(OptionsScenario, OptionItemsRewriteTheirTextAndKeepTheHighlight) {
    run({charKey('n'), charKey('n'), charKey('o'), charKey('m'), charKey('q')});
    // Stops here on a wrong count, as the indexing below would run past the vector.
    ASSERT_EQ(pagesAtKeys.size(), 5u);
    EXPECT_EQ(pagesAtKeys[1].text(13, 18, 25), "  Number of Players - 2  ");
    EXPECT_EQ(pagesAtKeys[1].attribute(13, 18), CURRENT);
    // The second n takes the count from 2 to 0, not on to 3.
    EXPECT_EQ(pagesAtKeys[2].text(13, 18, 25), "  Number of Players - 0  ");
    EXPECT_EQ(pagesAtKeys[3].text(16, 18, 25), "  Obstacles - Yes        ");
    EXPECT_EQ(pagesAtKeys[3].attribute(16, 18), CURRENT);
    EXPECT_EQ(pagesAtKeys[4].text(17, 18, 25), "  Max. Obstacles - 6     ");
    EXPECT_EQ(program.settings.playerCount, 0);
    EXPECT_EQ(program.settings.obstaclesOn, 1);
    EXPECT_EQ(program.settings.maxObstacles, 6);
}

TEST_F(OptionsScenario, SpeedAndColourChoicesAreStoredAndThePanelIsWhole) {
    const KeyCode down = extendedKey(SCAN_DOWN);
    // s then b stores speed level 5; c, two downs and Enter reach colour entry 2, and y stores 14
    // there.
    run({charKey('s'), charKey('b'), charKey('c'), down, down, ENTER, charKey('y'), charKey('q')});
    EXPECT_EQ(program.settings.speedLevel, 5);
    EXPECT_EQ(program.settings.colors[2], 14);
    // The page at q, after the last choice was made.
    const TextPage& menu = pagesAtKeys.back();
    EXPECT_EQ(menu.attribute(19, 18), CURRENT) << "Colors still highlighted";
    // Mask 0x70 keeps the attribute's background bits, so a black cell in columns 43 and 44 fails.
    for (int r = 11; r <= 22; ++r)
        for (int c : {43, 44}) EXPECT_NE(menu.attribute(r, c) & 0x70, 0) << r << "," << c;
}

TEST_F(OptionsScenario, RebindingIsStoredAndShownOnTheNextOpening) {
    const KeyCode up = extendedKey(SCAN_UP);
    run({extendedKey(SCAN_END), up, up, ENTER,  // Controls
         ENTER, charKey('k'), ESCAPE,           // bind K to player 1's up-left, leave
         ENTER, ESCAPE,                         // open the screen again
         charKey('q')});
    // Typed as a lower-case k, stored as a capital.
    EXPECT_EQ(program.settings.keyBindings[1], "K");
    EXPECT_EQ(program.tables.keyNames[1], " K    ");
    ASSERT_EQ(pagesAtKeys.size(), 10u);
    // Keys count from 0, so key 8 is the second Escape, read while the reopened screen still
    // shows.
    const TextPage& reopened = pagesAtKeys[8];
    EXPECT_EQ(reopened.text(8, 55, 6), " K    ");
    EXPECT_EQ(reopened.attribute(8, 55), CURRENT) << "cell 1 highlighted again";
    // The neighbouring cell keeps its old key.
    EXPECT_EQ(reopened.text(8, 62, 6), " Up   ");
    EXPECT_EQ(pagesAtKeys[9].attribute(20, 18), CURRENT) << "Controls still highlighted";
}

}  // namespace
}  // namespace quorx
