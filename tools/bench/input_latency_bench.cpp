// From a key's bytes on the terminal to its KeyCode coming out of takeKey, by the form the key
// comes in: a plain byte, a legacy escape sequence, a kitty protocol event, and a lone Escape
// (which waits out the Escape timeout by design); then a plain byte after a short and after a
// long idle spell (the second lets the machine's idle wait grow to its longest). The terminal
// machine runs on a pseudo-terminal and is read in a loop as the menus do; another thread types
// and plays the terminal's part (answering the keyboard query, taking the output). Then the
// decoder alone, without the pty.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/pc/pc_machine.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal_host.h"

namespace quorx::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The terminal's side of the pty: answers the keyboard query once and drains the output.
class TerminalSide {
  public:
    TerminalSide(int master, bool kitty)
        : master_(master),
          reply_(kitty ? "\x1b[?0u\x1b[?62c" : "\x1b[?62c"),
          thread_([this] { run(); }) {}
    ~TerminalSide() {
        stop_ = true;
        thread_.join();
    }
    void type(std::string_view bytes) {
        if (::write(master_, bytes.data(), bytes.size()) < 0) failed_ = true;
    }
    bool failed() const { return failed_; }

  private:
    void run() {
        std::string seen;
        bool answered = false;
        char buffer[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 1) <= 0) continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0 || answered) continue;
            seen.append(buffer, static_cast<std::size_t>(n));
            if (seen.find("\x1b[c") != std::string::npos) {
                type(reply_);
                answered = true;
            }
        }
    }

    int master_;
    std::string reply_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

struct KeyForm {
    const char* bytes;
    const char* key;
    bool kitty;
};

constexpr KeyForm FORMS[] = {
    {"a", "a", false},               // a plain byte
    {"\x1b[1;5A", "\0\x8d", false},  // Ctrl+Up, legacy CSI
    {"\x1b[97u", "a", true},         // kitty key event
    {"\x1b", "\x1b", false},         // lone Escape: the timeout is part of it
};

// A pseudo-terminal pair, closed when done.
struct Pty {
    Pty() { opened = openpty(&master, &slave, nullptr, nullptr, nullptr) == 0; }
    ~Pty() {
        if (!opened) return;
        close(master);
        close(slave);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    int master = -1;
    int slave = -1;
    bool opened = false;
};

void reportMedianAndWorst(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
}

// One key per iteration: the typist waits idle() and types the form's bytes, the machine is
// read until the form's key comes out; the time between is the iteration's.
template <class Idle>
void timeKeys(benchmark::State& state, const KeyForm& form, Idle idle) {
    const KeyCode expected(form.key, form.key[0] == 0 ? 2 : 1);
    Pty pty;
    if (!pty.opened) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    terminal::TerminalOptions options;
    options.inFd = options.outFd = pty.slave;
    options.environment.term = "xterm";
    terminal::TerminalHost host(options);
    pc::PcMachine machine(host);
    TerminalSide terminal(pty.master, form.kitty);
    host.enter(machine.input());
    if (host.kittyActive() != form.kitty) state.SkipWithError("protocol not as asked");
    std::vector<double> micros;
    for (auto _ : state) {
        const Clock::duration wait = idle();
        std::atomic<Clock::time_point> sentAt{};
        std::thread typist([&] {
            std::this_thread::sleep_for(wait);
            sentAt = Clock::now();
            terminal.type(form.bytes);
        });
        while (machine.takeKey() != expected) {
        }
        const auto latency = std::chrono::duration<double>(Clock::now() - sentAt.load());
        typist.join();
        state.SetIterationTime(latency.count());
        micros.push_back(latency.count() * 1e6);
    }
    host.leave();
    reportMedianAndWorst(state, std::move(micros));
}

// Each form after a random wait of 0.2 to 2.2 ms, so that the key falls anywhere in the
// machine's polling.
void keyLatencyByForm(benchmark::State& state) {
    std::mt19937 rng(7);
    timeKeys(state, FORMS[state.range(0)],
             [&rng]() -> Clock::duration { return std::chrono::microseconds(200 + rng() % 2000); });
}

// A plain byte after a fixed idle spell.
void keyLatencyAfterIdle(benchmark::State& state) {
    const auto idle = std::chrono::milliseconds(state.range(0));
    timeKeys(state, FORMS[0], [idle]() -> Clock::duration { return idle; });
}

BENCHMARK(keyLatencyByForm)
    ->ArgName("form")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(keyLatencyByForm)
    ->ArgName("form")
    ->Arg(3)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(keyLatencyAfterIdle)
    ->ArgName("idle_ms")
    ->Arg(3)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(keyLatencyAfterIdle)
    ->ArgName("idle_ms")
    ->Arg(400)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The decoder alone: a mix of plain keys, legacy sequences, kitty events and mouse reports.
void decodeMix(benchmark::State& state) {
    const std::string_view mix =
        "q\x1b[A\x1bOP\x1b[1;5C\x1b[15;2~\x1bq\x1b[97:65;2u\x1b[97;1:3u\x1b[57441u"
        "\x1b[57441;2:3u\x1b[<35;40;12M\x1b[<0;40;12M\x1b[<0;40;12m\r";
    constexpr int INPUTS_IN_MIX = 14;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(mix.data()), mix.size());
    terminal::InputDecoder decoder;
    decoder.setKittyActive(true);
    std::vector<terminal::InputEvent> out;
    uint64_t now = 0;
    for (auto _ : state) {
        out.clear();
        decoder.feed(bytes, ++now, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * INPUTS_IN_MIX);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mix.size()));
}

BENCHMARK(decodeMix);

}  // namespace
}  // namespace quorx::bench
