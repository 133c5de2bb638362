// A whole match with no human player, from the main menu to the winner window and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake/fake_machine.h"
#include "menu/main_menu.h"

namespace quorx {
namespace {

// Closes every round-over and winner window with a held Alt, noting what each one showed.
class WindowCloser : public fake::FakeMachine {
  public:
    std::vector<std::string> windows;

    uint8_t shiftState() override {
        const uint8_t held = FakeMachine::shiftState();
        if (text(12, 33, 11) == "Round Over.") {
            windows.push_back("round over");
        } else if (text(12, 41, 6) == "wins !") {
            windows.push_back("snake " + text(12, 39, 1));
        } else {
            return held;
        }
        return held | SHIFT_BIT_ALT;
    }
};

TEST(MatchScenario, NoPlayerMatchRunsToItsWinnerAndReturnsToPlayGame) {
    WindowCloser machine;
    machine.setMousePresent(false);
    Program program{machine};
    machine.typeKeys("nnp");
    machine.setTimeLimit(fake::seconds(3000));
    // The menu comes back and waits for a key until the script runs out.
    EXPECT_THROW(runProgram(program), fake::ScriptTimeout);
    EXPECT_EQ(program.settings.playerCount, 0);

    const auto& w = machine.windows;
    ASSERT_GE(w.size(), 2u);
    int best = 0;
    for (const Snake& s : program.game.snakes.span()) best = std::max<int>(best, s.score);
    EXPECT_GT(best, 20);
    // Every round ends with its window, the last one too; then the winners, lowest last.
    std::size_t rounds = 0;
    while (rounds < w.size() && w[rounds] == "round over") ++rounds;
    EXPECT_GE(rounds, 7u) << "at most three points a round";
    ASSERT_LT(rounds, w.size());
    int winner = 0;
    for (int n = 4; n >= 1; --n)
        if (program.game.snakes[n].score == best) winner = n;
    EXPECT_EQ(w.back(), "snake " + std::to_string(winner));
    EXPECT_EQ(w.size() - rounds,
              static_cast<std::size_t>(std::count_if(
                  program.game.snakes.span().begin(), program.game.snakes.span().end(),
                  [&](const Snake& s) { return s.score == best; })));

    // Back on the main menu, the highlight on Play Game.
    EXPECT_EQ(program.mainMenuCurrent, 1);
    EXPECT_EQ(machine.text(11, 18, 25), "  Play Game              ");
    EXPECT_EQ(machine.attribute(11, 18), makeAttribute(14, 5));
}

}  // namespace
}  // namespace quorx
