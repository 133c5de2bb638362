// Simulated play on the fake machine, nothing presented: steps of a four-snake round, whole
// 21-point matches, and the bytes the renderer sends for one step of four moving snakes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake/fake_machine.h"
#include "game/board.h"
#include "game/computer_steering.h"
#include "game/match.h"
#include "menu/main_menu.h"
#include "platform/terminal/renderer.h"

namespace quorx::bench {
namespace {

// A program with no human player on a fake machine without a mouse.
struct SelfPlay {
    fake::FakeMachine machine;
    Program program{machine};

    SelfPlay() {
        machine.setMousePresent(false);
        setDefaults(program.settings);
        program.settings.playerCount = 0;
    }
    void newRound() {
        drawField(program);
        drawScoreboard(program);
        setUpRound(program);
    }
    int living() const {
        int n = 0;
        for (const Snake& s : program.game.snakes.span()) n += s.alive != 0;
        return n;
    }
    // One tick without its wait: the computer steers, every snake steps.
    void step() {
        steerComputerSnakes(program);
        moveSnakes(program);
    }
};

void gameSteps(benchmark::State& state) {
    SelfPlay play;
    play.newRound();
    int64_t steps = 0;
    for (auto _ : state) {
        if (play.living() < 2) play.newRound();
        play.step();
        ++steps;
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(gameSteps);

// Whole matches through playMatch, its waits included: the fake clock moves 20 ms a call, and
// a held Alt closes every window at once.
void wholeMatches(benchmark::State& state) {
    int64_t matches = 0;
    for (auto _ : state) {
        SelfPlay play;
        play.machine.setCallStep(fake::seconds(0.02));
        play.machine.setTimeLimit(fake::seconds(86400.0 * 30));
        play.machine.setShiftState(SHIFT_BIT_ALT);
        playMatch(play.program);
        ++matches;
    }
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(wholeMatches)->Unit(benchmark::kMillisecond);

// The page rendered after every step of simulated rounds; the median over the steps in which
// all four snakes moved.
void rendererBytesPerStep(benchmark::State& state) {
    std::vector<std::size_t> perStep;
    for (auto _ : state) {
        SelfPlay play;
        terminal::Renderer renderer(terminal::ColorMode::PALETTE_256);
        renderer.resize({25, 80});
        std::string out;
        for (int round = 0; round < 20; ++round) {
            play.newRound();
            out.clear();
            renderer.render(play.machine.page(), 0, out);
            while (play.living() >= 2) {
                const bool allMoving = play.living() == 4;
                play.step();
                out.clear();
                renderer.render(play.machine.page(), 0, out);
                if (allMoving && play.living() == 4) perStep.push_back(out.size());
            }
        }
    }
    if (perStep.empty()) return;
    std::nth_element(perStep.begin(), perStep.begin() + static_cast<long>(perStep.size() / 2),
                     perStep.end());
    state.counters["median_bytes/step"] = static_cast<double>(perStep[perStep.size() / 2]);
    state.counters["steps_measured"] = static_cast<double>(perStep.size());
}
BENCHMARK(rendererBytesPerStep)->Iterations(1);

}  // namespace
}  // namespace quorx::bench
