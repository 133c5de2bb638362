// From a key's byte arriving on the terminal to its KeyCode coming out of takeKey: the terminal
// machine on a pseudo-terminal, read in a loop as the menus do, after a short and after a long
// idle spell (the second lets the idle wait grow to its longest).
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/terminal/terminal_machine.h"

namespace quorx::bench {
namespace {

using Clock = std::chrono::steady_clock;

void keyLatency(benchmark::State& state) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    terminal::TerminalMachine machine({slave, slave, 2, "xterm", std::nullopt});
    // Answer the keyboard query as an old terminal would, so that entering costs no wait.
    if (::write(master, "\x1b[?62c", 6) != 6) state.SkipWithError("pty write failed");
    machine.enter();
    const auto idle = std::chrono::milliseconds(state.range(0));
    std::vector<double> micros;
    for (auto _ : state) {
        std::atomic<Clock::time_point> sentAt{};
        std::thread typist([&] {
            std::this_thread::sleep_for(idle);
            sentAt = Clock::now();
            if (::write(master, "k", 1) != 1) return;
        });
        while (machine.takeKey() != "k") {
        }
        auto latency = std::chrono::duration<double>(Clock::now() - sentAt.load());
        typist.join();
        state.SetIterationTime(latency.count());
        micros.push_back(latency.count() * 1e6);
    }
    machine.leave();
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["worst_us"] = micros.back();
    }
    close(master);
    close(slave);
}

BENCHMARK(keyLatency)->Arg(3)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(keyLatency)->Arg(400)->Iterations(15)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorx::bench
