#include "game/match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/game_test_support.h"

namespace quorx {
namespace {

using testing::directionDraw;

// Far enough from midnight that the clock does not wrap in the tests that start here.
constexpr uint64_t ONE_HOUR = 3600 * MICROS_PER_SECOND;

// Whole PC ticks since midnight at a fake time, signed for differences.
int64_t ticksAt(uint64_t micros) {
    return ticksOfDay(micros);
}

struct MatchTest : testing::GameTest {
    MatchTest() {
        machine.setTime(ONE_HOUR);
        program.settings.playerCount = 2;
    }
    // Four snakes with a long way to go.
    void openField() {
        clearBoard();
        for (int n = 1; n <= 4; ++n) placeSnake(n, 4 + 4 * n, 3, 0, 1);
    }
    // Both sides must agree: the machine answers mouse calls, and the program makes them only when
    // its own record says a mouse is present.
    void withMouse() {
        machine.setMousePresent(true);
        program.mouseState.present = MOUSE_PRESENT;
    }
    // Every head walled in on all eight sides: the four snakes die in the next step.
    void boxInEverySnake() {
        // No head may stand at the edge of the grid, because all eight neighbours are written.
        // Trails next to a head are overwritten too.
        for (const Snake& s : program.game.snakes.span())
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (dr != 0 || dc != 0) board.at(s.row + dr, s.column + dc) = CELL_OBSTACLE;
    }
    int64_t ticksNow() { return ticksAt(machine.now()); }
    // Ticks taken by one tick of the game, once the ticks are in step with the clock.
    int64_t measureTick(float& delay) {
        // This tick is not measured. It ends just after the clock has advanced, so the next one
        // starts on a tick boundary and its length comes out whole.
        EXPECT_TRUE(playTick(program, delay));
        const int64_t start = ticksNow();
        EXPECT_TRUE(playTick(program, delay));
        return ticksNow() - start;
    }
};

TEST_F(MatchTest, SpeedLevelsLastWholeClockTicks) {
    // The wait ends at the first clock tick whose elapsed time exceeds the delay. For 0.06 s one
    // tick (0.0549) is too short and two (0.1098) suffice; for 0.22 s four ticks give 0.2197, just
    // short, so it takes five.
    const int ticks[] = {1, 2, 3, 5, 7};  // 0.04 s, 0.06, 0.12, 0.22, 0.36 in 0.0549 s ticks
    for (int16_t level = 1; level <= 5; ++level) {
        openField();
        program.settings.speedLevel = level;
        float delay = SPEED_DELAYS[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(measureTick(delay), ticks[level - 1]) << "level " << level;
    }
}

TEST_F(MatchTest, TickRunsAtLevelOneWhileNoHumanSnakeLives) {
    struct Case {
        int16_t players;
        int16_t alive1, alive2;
        int ticks;
    };
    // Only snakes numbered up to the player count are human. In {1, 0, 1, 1} snake 2 lives but
    // belongs to the program, so the tick is fast; in {2, 0, 1, 7} it is a player's, and the slow
    // delay stays.
    const Case cases[] = {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 7}, {2, 0, 1, 7}, {2, 0, 0, 1}};
    for (const Case& c : cases) {
        openField();
        program.settings.playerCount = c.players;
        snake(1).alive = c.alive1;
        snake(2).alive = c.alive2;
        float delay = SPEED_DELAYS[4];
        EXPECT_EQ(measureTick(delay), c.ticks) << c.players << " " << c.alive1 << c.alive2;
        // The delay is passed by reference, so the drop to level 1 must be visible to the caller
        // and not just in the length of the tick.
        EXPECT_FLOAT_EQ(delay, c.ticks == 1 ? SPEED_DELAYS[0] : SPEED_DELAYS[4]);
    }
}

TEST_F(MatchTest, ClockPassingMidnightEndsTheWaitAtOnce) {
    openField();
    // Two milliseconds before midnight, so the clock falls back to zero during the wait.
    machine.setTime(fake::MICROS_PER_DAY - 2000);
    // Elapsed time turns negative after midnight and would stay below the delay for almost a day;
    // the limit guards the test against such a wait.
    machine.setTimeLimit(fake::seconds(60));
    float delay = SPEED_DELAYS[4];
    const uint64_t start = machine.now();
    EXPECT_TRUE(playTick(program, delay));
    EXPECT_LT(machine.now() - start, fake::seconds(0.02));
    EXPECT_EQ(snake(1).column, 4) << "the step is made";
}

TEST_F(MatchTest, TickPollsThePlayersThroughoutAndTheComputerOnce) {
    openField();
    program.settings.playerCount = 1;
    const uint64_t start = machine.now();
    // Both keys arrive within the 0.36 s wait. Up is replaced by down before the step, so the
    // snake goes from row 8 to row 9 and never reaches row 7.
    machine.typeKeyAt(start + fake::seconds(0.1), extendedKey(SCAN_UP));
    machine.typeKeyAt(start + fake::seconds(0.3), extendedKey(SCAN_DOWN));
    float delay = SPEED_DELAYS[4];
    const int drawsBefore = machine.randomDraws();
    EXPECT_TRUE(playTick(program, delay));
    EXPECT_EQ(machine.randomDraws() - drawsBefore, 3) << "one draw for each computer snake";
    EXPECT_EQ(snake(1).row, 9) << "the last key before the step counts";
    EXPECT_EQ(snake(1).column, 3);
    EXPECT_EQ(machine.pendingKeys(), 0u);
}

TEST_F(MatchTest, EachPassOfTheWaitReadsTheClockTwice) {
    openField();
    withMouse();  // one mouse reading a pass counts the passes
    int clockReads = 0;
    machine.setClockHook([&](fake::FakeMachine&) { ++clockReads; });
    float delay = SPEED_DELAYS[2];
    EXPECT_TRUE(playTick(program, delay));
    const auto& calls = machine.mouseCalls();
    // Call 3 reads the mouse's position and buttons.
    const auto passes = std::count(calls.begin(), calls.end(), uint16_t{3});
    EXPECT_GT(passes, 1);
    EXPECT_EQ(clockReads, 1 + 2 * passes) << "the start of the tick, then two readings a pass";
}

// The tick delay falls to level 1 once the human snake has died and is back at the chosen level
// in the next round.
TEST_F(MatchTest, LevelOneSpeedUpLastsUntilTheRoundEnds) {
    program.settings.playerCount = 1;
    program.settings.speedLevel = 5;
    program.settings.trailsDisappear = 0;
    machine.setShiftState(SHIFT_BIT_ALT);  // a held key closes every window at once
    // Snake 1 heads left for the wall, nine steps away.
    machine.setRandomSequence(
        {directionDraw(2), directionDraw(1), directionDraw(1), directionDraw(1)});
    // The clock tick at which a move was first seen, and whether snake 1 was alive during the wait
    // that led to it.
    struct Step {
        int64_t tick;
        bool humanAliveBefore;
    };
    std::vector<Step> steps;
    std::vector<Snake> last;
    int stepsToQuit = 0;
    // The hook runs at every clock reading and compares the snakes with a copy from the reading
    // before. A difference means that a step was made in between, and its time is noted.
    machine.setClockHook([&](fake::FakeMachine& m) {
        const auto now = std::vector<Snake>(program.game.snakes.span().begin(),
                                            program.game.snakes.span().end());
        const auto same = [](const Snake& a, const Snake& b) {
            return a.alive == b.alive && a.row == b.row && a.column == b.column;
        };
        if (!last.empty() && !std::equal(now.begin(), now.end(), last.begin(), same)) {
            steps.push_back({ticksAt(m.now()), last[0].alive != 0});
            // The counter starts at 0 in the first round, so no Escape is typed there. Set to 5,
            // it reaches 0 at the fifth step, and the key is read in the wait that follows, before
            // a sixth.
            if (stepsToQuit > 0 && --stepsToQuit == 0) m.typeKey(charKey(KEY_ESCAPE));
        }
        last = now;
    });
    const auto intervalsMatch = [&]() {
        int fast = 0;
        for (std::size_t i = 1; i < steps.size(); ++i) {
            // Seven clock ticks belong to level 5 and one to level 1.
            const int64_t expected = steps[i].humanAliveBefore ? 7 : 1;
            EXPECT_EQ(steps[i].tick - steps[i - 1].tick, expected) << "step " << i + 1;
            fast += expected == 1;
        }
        return fast;
    };
    EXPECT_TRUE(playRound(program));
    EXPECT_EQ(snake(1).alive, 0);
    EXPECT_GT(intervalsMatch(), 0) << "the computer snakes played on faster";
    steps.clear();
    // Without this, putting the snakes back on their start cells would be counted as a step.
    last.clear();
    stepsToQuit = 5;
    EXPECT_FALSE(playRound(program));
    EXPECT_EQ(intervalsMatch(), 0);
    EXPECT_EQ(steps.size(), 5u) << "Escape after the fifth step";
}

TEST_F(MatchTest, LeavingInTheFirstTickShowsNoWindow) {
    for (bool byMouse : {false, true}) {
        // Scores other than zero, to show that playMatch resets them even if the match is left at
        // once.
        for (Snake& s : program.game.snakes.span()) s.score = 9;
        if (byMouse) {
            machine.setMousePresent(true);
            program.mouseState.present = MOUSE_PRESENT;
            machine.setMouse(2, 320, 96);
        } else {
            machine.typeKey(charKey(KEY_ESCAPE));
        }
        const int drawsBefore = machine.randomDraws();
        playMatch(program);
        // The players are polled before the computer snakes are steered, so leaving on the first
        // pass costs no steering draws.
        EXPECT_EQ(machine.randomDraws() - drawsBefore, 4) << "only the start directions";
        EXPECT_EQ(scores(), (std::vector<int>{0, 0, 0, 0}));
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(snake(n).column, START_CELLS[n - 1].column);
        EXPECT_EQ(machine.text(12, 33, 11), std::string(11, ' ')) << byMouse;
        EXPECT_EQ(machine.glyphs(10, 28, 1), " ");
        EXPECT_EQ(program.game.quitRequested, 1);
    }
}

// A seat over the network steers player 2 only while a match with two players runs: the machine
// hears when one starts and when it ends, however it ends.
TEST_F(MatchTest, MachineHearsWhileAMatchWithASecondPlayerRuns) {
    for (int players : {2, 1, 0}) {
        const fake::FakeMachine& m = machine;
        const std::size_t before = m.playerTwoInMatchCalls().size();
        program.settings.playerCount = players;
        machine.typeKey(charKey(KEY_ESCAPE));
        playMatch(program);
        const std::vector<bool> calls(m.playerTwoInMatchCalls().begin() + static_cast<long>(before),
                                      m.playerTwoInMatchCalls().end());
        const std::vector<bool> expected =
            players == 2 ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(calls, expected) << players << " players";
    }
}

// The last snakes die together: the round still ends with its window and the match goes on. The
// right click that closes the window, still held in the next round, does not leave the match
// until the button has been released and pressed again.
TEST_F(MatchTest, RoundWithNoSnakeLeftEndsWithAWindowWhoseClickIsNotTakenAgain) {
    program.settings.playerCount = 0;
    withMouse();
    bool boxedIn = false;
    machine.setClockHook([&](fake::FakeMachine&) {
        // The first clock reading comes after the round is set up and before any steering, so the
        // snakes are boxed in on their start cells. The flag keeps the second round open.
        if (!boxedIn) boxInEverySnake();  // at the start of the first tick
        boxedIn = true;
    });
    const uint64_t start = machine.now();
    const uint64_t press = start + fake::seconds(1.6);
    // The button goes down at 1 s and closes the window, stays down into the second round until
    // 1.5 s, and is pressed afresh at 1.6 s. Only that last press may end the match.
    machine.setMouseAt(start + fake::seconds(1), {2, 320, 96});  // closes the window
    machine.setMouseAt(start + fake::seconds(1.5), {0, 320, 96});
    machine.setMouseAt(press, {2, 320, 96});
    playMatch(program);
    EXPECT_EQ(program.game.quitRequested, 1);
    EXPECT_GE(machine.now(), press) << "left at the second press only";
    EXPECT_LT(machine.now(), press + fake::seconds(0.1));
    // Snakes that die in the same step still score differently, 0 to 3 by number.
    EXPECT_EQ(scores(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(machine.glyphs(25, 60, 6), "██  3 ") << "the second round's scoreboard";
}

// The machine holds the pointer only while a human snake 1 plays with a mouse there: never in
// a match of the computer's snakes alone, and never once the match has been left.
TEST(MatchSteering, PlayerOneSteersByTheMouseOnlyWhileAHumanSnakeOnePlays) {
    struct Case {
        int16_t players;
        bool mouse;
        bool steers;
    };
    for (const Case c :
         {Case{0, true, false}, Case{1, true, true}, Case{2, true, true}, Case{1, false, false}}) {
        fake::FakeMachine machine;
        Program program{machine};
        program.settings.playerCount = c.players;
        machine.setMousePresent(c.mouse);
        program.mouseState.present = c.mouse ? MOUSE_PRESENT : 0;
        std::vector<bool> duringTicks;
        machine.setClockHook([&](fake::FakeMachine& m) {
            duringTicks.push_back(m.steering());
            if (duringTicks.size() == 40) m.typeKey(charKey(KEY_ESCAPE));
        });
        EXPECT_FALSE(playRound(program)) << "left by Escape";
        ASSERT_GE(duringTicks.size(), 40u);
        EXPECT_EQ(std::count(duringTicks.begin(), duringTicks.end(), c.steers),
                  static_cast<long>(duringTicks.size()))
            << c.players << " players, mouse " << c.mouse;
        EXPECT_FALSE(machine.steering()) << "let go once the match is left";
        const std::vector<bool> changes =
            c.steers ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(machine.steeringChanges(), changes);
    }
}

// The window between rounds is a click's, not steering's.
TEST_F(MatchTest, TheRoundOverWindowLetsThePointerGo) {
    program.settings.playerCount = 1;
    withMouse();
    openField();
    placeSnake(1, 4, 3, 0, 1);
    boxInEverySnake();
    float delay = 0.04f;
    EXPECT_TRUE(playTick(program, delay));
    EXPECT_TRUE(machine.steering()) << "snake 1 was alive as the tick began";
    std::vector<bool> atTheWindow;
    machine.setClockHook([&](fake::FakeMachine& m) { atTheWindow.push_back(m.steering()); });
    machine.typeKeys("k");
    EXPECT_TRUE(checkRoundOver(program));
    EXPECT_FALSE(machine.steering());
    EXPECT_EQ(std::count(atTheWindow.begin(), atTheWindow.end(), true), 0);
}

TEST_F(MatchTest, RoundIsOverWhenFewerThanTwoSnakesLive) {
    program.settings.colors[COLOR_BACKGROUND] = 1;
    for (int living = 0; living <= 4; ++living) {
        clearBoard();
        program.console.clearScreen();
        for (int n = 1; n <= living; ++n) placeSnake(n, 4 + 4 * n, 3, 0, 1);
        // One key is queued each time: the window takes it if the round is over, and it must still
        // be there if the round goes on.
        machine.typeKeys("k");
        const bool over = checkRoundOver(program);
        EXPECT_EQ(over, living < 2) << living;
        EXPECT_EQ(machine.pendingKeys(), over ? 0u : 1u) << "the key that closes it is dropped";
        EXPECT_EQ(machine.text(12, 33, 11), over ? "Round Over." : std::string(11, ' '));
        if (over) {
            EXPECT_EQ(machine.glyphs(10, 28, 21), "╔═══════════════════╗");
            EXPECT_EQ(machine.glyphs(14, 28, 21), "╚═══════════════════╝");
            EXPECT_EQ(machine.attribute(12, 33), makeAttribute(9, 1));
        }
        while (machine.pendingKeys() > 0) machine.takeKey();
    }
}

// The top score alone counts: in {20, 25, 21, 3} snake 3 has passed 20 too but is not announced.
// Four scores of exactly 20 end nothing.
TEST_F(MatchTest, WinnersAreAnnouncedTiesFirstAndTheLowestNumberedLast) {
    struct Case {
        std::vector<int16_t> scores;
        std::vector<int> announced;
    };
    const Case cases[] = {
        {{21, 21, 5, 0}, {2, 1}}, {{20, 25, 21, 3}, {2}}, {{21, 21, 21, 21}, {2, 3, 4, 1}},
        {{3, 22, 22, 0}, {3, 2}}, {{0, 0, 0, 21}, {4}},   {{20, 20, 20, 20}, {}},
        {{-1, 0, 0, 0}, {}},
    };
    std::vector<int> announced;
    // A key is taken while its window is still showing, so reading the snake's digit from the
    // screen at that moment records the order of the announcements.
    machine.setKeyHook([&](fake::FakeMachine& m, const KeyCode&) {
        EXPECT_EQ(m.glyphs(12, 30, 8), "██ Snake");
        EXPECT_EQ(m.text(12, 41, 6), "wins !");
        announced.push_back(m.text(12, 39, 1)[0] - '0');
    });
    program.settings.colors = {1, 9, 12, 11, 10, 13, 14};
    for (const Case& c : cases) {
        for (int n = 1; n <= 4; ++n) snake(n).score = c.scores[static_cast<std::size_t>(n - 1)];
        announced.clear();
        // Exactly one key for each expected window.
        machine.typeKeys(std::string(c.announced.size(), 'k'));
        EXPECT_EQ(checkMatchOver(program), !c.announced.empty());
        EXPECT_EQ(announced, c.announced);
        if (!c.announced.empty()) {
            // The winner's window is drawn last, so its colour and number are what remains on the
            // screen.
            const int winner = c.announced.back();
            EXPECT_EQ(machine.attribute(12, 30), makeAttribute(program.settings.colors[winner], 1));
            EXPECT_EQ(machine.text(12, 38, 3),
                      (std::string{' ', static_cast<char>('0' + winner), ' '}));
        }
    }
}

TEST_F(MatchTest, MatchWithoutPlayersRunsToTwentyOnePoints) {
    program.settings.playerCount = 0;
    program.settings.speedLevel = 5;  // played at level 1 all the same
    machine.setShiftState(SHIFT_BIT_ALT);
    // playRound must clear this, or the match would end in its first tick with all scores at zero.
    program.game.quitRequested = 1;  // left over from a match that was left
    const uint64_t start = machine.now();
    playMatch(program);
    const std::vector<int> s = scores();
    const int top = *std::max_element(s.begin(), s.end());
    EXPECT_GT(top, 20);
    // The search stops at the first top score, the lowest number in a tie, which is also the snake
    // announced last.
    const int winner = static_cast<int>(std::find(s.begin(), s.end(), top) - s.begin()) + 1;
    EXPECT_EQ(machine.text(12, 39, 1), std::to_string(winner));
    EXPECT_EQ(program.game.quitRequested, 0);
    // Seven rounds at least, each of at least a few ticks: the rounds were played, not skipped.
    EXPECT_GT(machine.now() - start, fake::seconds(7 * 0.05));
}

}  // namespace
}  // namespace quorx
