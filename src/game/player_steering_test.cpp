/*
 * Calls steerPlayers one poll at a time and looks at the row and column steps it leaves in the
 * snakes. The fixture first gives all four snakes a marker that no binding or mouse move can
 * produce, so a snake that was left alone can be told from one that was turned. Keys, held shift
 * states and mouse readings are queued on the fake machine before a poll. The mouse tests also
 * follow the last position and the button latch, which carry over from one poll to the next.
 */
#include "game/player_steering.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/match.h"
#include "support/game_test_support.h"

namespace quorx {
namespace {

struct Steps {
    int16_t row, column;
    bool operator==(const Steps&) const = default;
};
constexpr Steps UNCHANGED{7, 7};  // a marker no binding sets

struct PlayerSteeringTest : testing::GameTest {
    PlayerSteeringTest() {
        for (int n = 1; n <= 4; ++n) setSteps(n, UNCHANGED);
    }
    void setSteps(int n, Steps s) {
        snake(n).rowStep = s.row;
        snake(n).columnStep = s.column;
    }
    Steps steps(int n) { return {snake(n).rowStep, snake(n).columnStep}; }
    // Needed before any pollAt: without a mouse in the program's record the queued reading is not
    // used.
    void withMouse() {
        machine.setMousePresent(true);
        program.mouseState.present = MOUSE_PRESENT;
    }
    // One poll with the mouse read at (x, y) and no button.
    void pollAt(int x, int y, int16_t buttons = 0) {
        machine.queueMouseReadings({{buttons, static_cast<int16_t>(x), static_cast<int16_t>(y)}});
        steerPlayers(program);
    }
};

// Letters are typed in lower case but bound in upper case, so these cases also cover the
// conversion. Player 2's keys work only with two players, and the diagonal keys only with
// diagonals on.
TEST_F(PlayerSteeringTest, KeysTurnTheirPlayersSnakeByTheBindings) {
    struct Case {
        const char* what;
        KeyCode key;
        int16_t players;
        int16_t diagonals;
        Steps snake1, snake2;
    };
    const Case cases[] = {
        {"up arrow", extendedKey(SCAN_UP), 1, 0, {-1, 0}, UNCHANGED},
        {"right arrow", extendedKey(SCAN_RIGHT), 2, 0, {0, 1}, UNCHANGED},
        {"down arrow", extendedKey(SCAN_DOWN), 1, 1, {1, 0}, UNCHANGED},
        {"left arrow", extendedKey(SCAN_LEFT), 1, 1, {0, -1}, UNCHANGED},
        {"Home, diagonals off", extendedKey(SCAN_HOME), 1, 0, UNCHANGED, UNCHANGED},
        {"Home", extendedKey(SCAN_HOME), 1, 1, {-1, -1}, UNCHANGED},
        {"PgUp", extendedKey(SCAN_PGUP), 2, 1, {-1, 1}, UNCHANGED},
        {"End", extendedKey(SCAN_END), 1, 1, {1, -1}, UNCHANGED},
        {"PgDn", extendedKey(SCAN_PGDN), 1, 1, {1, 1}, UNCHANGED},
        {"lower-case q", "q", 2, 1, UNCHANGED, {-1, -1}},
        {"lower-case q, diagonals off", "q", 2, 0, UNCHANGED, UNCHANGED},
        {"W", "W", 2, 0, UNCHANGED, {-1, 0}},
        {"lower-case a", "a", 2, 0, UNCHANGED, {0, -1}},
        {"d", "d", 2, 0, UNCHANGED, {0, 1}},
        {"x", "x", 2, 0, UNCHANGED, {1, 0}},
        {"e", "e", 2, 1, UNCHANGED, {-1, 1}},
        {"z", "z", 2, 1, UNCHANGED, {1, -1}},
        {"c", "c", 2, 1, UNCHANGED, {1, 1}},
        {"player 2's key with one player", "w", 1, 1, UNCHANGED, UNCHANGED},
        {"player 1's key with no player", extendedKey(SCAN_UP), 0, 1, UNCHANGED, UNCHANGED},
        {"an unbound key", "k", 2, 1, UNCHANGED, UNCHANGED},
    };
    for (const Case& c : cases) {
        // Without a reset, the turn from one case would hide a missing turn in the next.
        setSteps(1, UNCHANGED);
        setSteps(2, UNCHANGED);
        program.settings.playerCount = c.players;
        program.settings.allowDiagonals = c.diagonals;
        machine.typeKey(c.key);
        steerPlayers(program);
        EXPECT_EQ(steps(1), c.snake1) << c.what;
        EXPECT_EQ(steps(2), c.snake2) << c.what;
        EXPECT_EQ(steps(3), UNCHANGED) << c.what;
        EXPECT_EQ(program.game.quitRequested, 0) << c.what;
    }
}

TEST_F(PlayerSteeringTest, StraightBindingIsComparedLastAndOneKeyMayTurnBothSnakes) {
    program.settings.playerCount = 2;
    program.settings.allowDiagonals = 1;
    // Bindings 1 to 8 belong to player 1 and 9 to 16 to player 2, each in keypad order. So 13 is
    // player 2's fifth, the step to the right.
    program.settings.keyBindings[1] = charKey('K');   // up-left
    program.settings.keyBindings[7] = charKey('K');   // down
    program.settings.keyBindings[13] = charKey('K');  // player 2 right
    machine.typeKeys("k");
    steerPlayers(program);
    // The diagonal group matches first and sets {-1, -1}; the straight group then overwrites it
    // with down.
    EXPECT_EQ(steps(1), (Steps{1, 0}));
    EXPECT_EQ(steps(2), (Steps{0, 1}));
}

TEST_F(PlayerSteeringTest, WithinAGroupTheFirstEqualBindingWins) {
    struct Case {
        int first, second;  // bindings given the same key
        Steps expected;
    };
    // Within a group the lower binding number is compared first, whichever of the two was assigned
    // first: with 6 and 1 sharing a key, binding 1 wins and the snake goes up-left.
    const Case cases[] = {{3, 8, {-1, 1}}, {6, 1, {-1, -1}}, {4, 7, {0, -1}}, {7, 2, {-1, 0}}};
    program.settings.allowDiagonals = 1;
    const auto defaults = program.settings.keyBindings;
    for (const Case& c : cases) {
        // Restored for each case, or the duplicate keys of earlier cases would still match.
        program.settings.keyBindings = defaults;
        program.settings.keyBindings[c.first] = charKey('K');
        program.settings.keyBindings[c.second] = charKey('K');
        machine.typeKeys("K");
        steerPlayers(program);
        EXPECT_EQ(steps(1), c.expected) << c.first << " and " << c.second;
    }
}

TEST_F(PlayerSteeringTest, AHeldShiftKeyBoundToAMoveSteersOnEveryPoll) {
    // Binding 4 is player 1's step to the left.
    program.settings.keyBindings[4] = shiftKey(SHIFT_LEFT);
    machine.setShiftState(SHIFT_BIT_LEFT);
    machine.typeKey(extendedKey(SCAN_UP));
    steerPlayers(program);
    EXPECT_EQ(steps(1), (Steps{-1, 0})) << "a typed key comes before the held shift";
    steerPlayers(program);
    EXPECT_EQ(steps(1), (Steps{0, -1}));
    // Marking the snake again shows that the third poll turns it anew, with no key typed since the
    // first.
    setSteps(1, UNCHANGED);
    steerPlayers(program);
    EXPECT_EQ(steps(1), (Steps{0, -1}));
}

TEST_F(PlayerSteeringTest, EachPollTakesOneKey) {
    machine.typeKey(extendedKey(SCAN_UP));
    machine.typeKey(extendedKey(SCAN_LEFT));
    steerPlayers(program);
    EXPECT_EQ(steps(1), (Steps{-1, 0}));
    EXPECT_EQ(machine.pendingKeys(), 1u);
    steerPlayers(program);
    EXPECT_EQ(steps(1), (Steps{0, -1}));
}

TEST_F(PlayerSteeringTest, EscapeLeavesWithAnyPlayerCountAndNeverSteers) {
    for (int16_t players : {0, 1, 2}) {
        program.settings.playerCount = players;
        // Escape is also bound to up here. It must be taken as the wish to leave before the
        // bindings are compared.
        program.settings.keyBindings[2] = charKey(KEY_ESCAPE);
        program.game.quitRequested = 0;
        machine.typeKey(charKey(KEY_ESCAPE));
        steerPlayers(program);
        EXPECT_EQ(program.game.quitRequested, 1) << players;
        EXPECT_EQ(steps(1), UNCHANGED) << players;
    }
}

// --- the mouse -------------------------------------------------------------------------------

TEST_F(PlayerSteeringTest, MouseMovedMoreThanTenPixelsTurnsSnakeOneVerticalFirst) {
    struct Case {
        int dx, dy;
        Steps expected;
    };
    // The limit is exclusive, so 10 pixels do nothing and 11 turn. A vertical move beyond the
    // limit wins even over a larger horizontal one: {30, -11} goes up.
    const Case cases[] = {
        {30, -11, {-1, 0}},  {-30, 11, {1, 0}},     {-11, 10, {0, -1}}, {11, -10, {0, 1}},
        {10, 10, UNCHANGED}, {-10, -10, UNCHANGED}, {0, 0, UNCHANGED},
    };
    withMouse();
    for (int16_t players : {0, 1, 2}) {  // the mouse turns snake 1 whoever steers it
        program.settings.playerCount = players;
        for (const Case& c : cases) {
            setSteps(1, UNCHANGED);
            // A start well inside the screen, so the pointer is not put back in the middle and the
            // last position can be compared with the reading.
            program.mouseState.lastX = 300;
            program.mouseState.lastY = 100;
            pollAt(300 + c.dx, 100 + c.dy);
            EXPECT_EQ(steps(1), c.expected) << c.dx << "," << c.dy << " players " << players;
            // The position is stored even when nothing turned, so movement is measured from poll
            // to poll and does not add up.
            EXPECT_EQ(program.mouseState.lastX, 300 + c.dx);
            EXPECT_EQ(program.mouseState.lastY, 100 + c.dy);
        }
    }
}

TEST_F(PlayerSteeringTest, SmallMovesNeverSteerHoweverFarTheyGo) {
    withMouse();
    // The pointer travels 200 pixels in steps of 10, none of them over the limit. It ends at (520,
    // 16), still inside the area where it is not recentred.
    for (int i = 1; i <= 20; ++i) pollAt(320 + 10 * i, 96 - 4 * i);
    EXPECT_EQ(steps(1), UNCHANGED);
}

TEST_F(PlayerSteeringTest, MouseNearAnEdgeIsPutBackInTheMiddle) {
    struct Case {
        int x, y;
        bool recentred;
    };
    const Case cases[] = {{320, 14, true}, {320, 15, false}, {320, 177, false}, {320, 178, true},
                          {14, 96, true},  {15, 96, false},  {625, 96, false},  {626, 96, true}};
    withMouse();
    for (const Case& c : cases) {
        // With the last position equal to the reading there is no movement, and only the
        // recentring is under test.
        program.mouseState.lastX = static_cast<int16_t>(c.x);
        program.mouseState.lastY = static_cast<int16_t>(c.y);
        const std::size_t callsBefore = machine.mouseCalls().size();
        pollAt(c.x, c.y);
        const auto& calls = machine.mouseCalls();
        // Call 4 sets the pointer's position; just the calls made by this poll are counted.
        const bool setCalled = std::count(calls.begin() + static_cast<long>(callsBefore),
                                          calls.end(), uint16_t{4}) == 1;
        EXPECT_EQ(setCalled, c.recentred) << c.x << "," << c.y;
        EXPECT_EQ(program.mouseState.lastX, c.recentred ? MOUSE_HOME_X : c.x);
        EXPECT_EQ(program.mouseState.lastY, c.recentred ? MOUSE_HOME_Y : c.y);
    }
    // The jump back is not taken as a movement at the next poll.
    setSteps(1, UNCHANGED);
    program.mouseState.lastX = 600;
    program.mouseState.lastY = 190;
    // A move of 20 to the right turns the snake, and row 190 is past the lower limit, so the same
    // poll also recentres the pointer.
    pollAt(620, 190);
    EXPECT_EQ(steps(1), (Steps{0, 1}));
    setSteps(1, UNCHANGED);
    steerPlayers(program);  // the pointer now reads (320, 96)
    // Had (620, 190) been kept as the last position, this reading would count as 94 pixels upwards
    // and turn the snake.
    EXPECT_EQ(steps(1), UNCHANGED);
}

TEST_F(PlayerSteeringTest, RightButtonLeavesOncePerPressAndDropsTheKey) {
    withMouse();
    struct Poll {
        int16_t buttons;
        int quit;
    };
    // The first right press leaves; after that the latch holds through 2, 1, 3 and 2 and is
    // released by the reading with no button. Both buttons together (3) do not count as a right
    // press, so the next to leave is the final 2.
    const Poll polls[] = {{2, 1}, {2, 0}, {1, 0}, {3, 0}, {2, 0}, {0, 0}, {3, 0}, {1, 0}, {2, 1}};
    for (const Poll& poll : polls) {
        program.game.quitRequested = 0;
        setSteps(1, UNCHANGED);
        // A key is typed before every poll and is taken even when the button ends the match; it
        // then turns nothing.
        machine.typeKey(extendedKey(SCAN_UP));
        pollAt(320, 96, poll.buttons);
        EXPECT_EQ(program.game.quitRequested, poll.quit) << poll.buttons;
        EXPECT_EQ(steps(1), poll.quit ? UNCHANGED : (Steps{-1, 0})) << poll.buttons;
    }
    EXPECT_EQ(machine.pendingKeys(), 0u);
}

TEST_F(PlayerSteeringTest, ClickClosingTheRoundOverWindowDoesNotLeaveTheNextRound) {
    withMouse();
    clearBoard();
    placeSnake(3, 10, 10, 0, 1);  // one snake left: the round is over
    // The window sees a released button first and then a press, which closes it and sets the latch
    // in the program's mouse state. Steering uses the same latch, so the held button is not a new
    // press in the next round.
    machine.queueMouseReadings({{0, 320, 96}, {2, 320, 96}});
    EXPECT_TRUE(checkRoundOver(program));
    EXPECT_EQ(program.mouseState.rightLatch, 1);
    // Still held when the next round starts.
    pollAt(320, 96, 2);
    EXPECT_EQ(program.game.quitRequested, 0);
    // The release clears the latch, and the press after it counts again.
    pollAt(320, 96, 0);
    pollAt(320, 96, 2);
    EXPECT_EQ(program.game.quitRequested, 1);
}

TEST_F(PlayerSteeringTest, WithoutAMouseTheDriverIsNeverCalled) {
    machine.typeKey(extendedKey(SCAN_UP));
    steerPlayers(program);
    // A second poll with no key waiting must leave the mouse alone too and keep the course.
    steerPlayers(program);
    EXPECT_TRUE(machine.mouseCalls().empty());
    EXPECT_EQ(steps(1), (Steps{-1, 0}));
}

}  // namespace
}  // namespace quorx
