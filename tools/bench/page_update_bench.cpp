// What a seat's page update costs the host: the changes of each step of a 0-player match (the
// update every seat of a match is sent), and a whole page (a seat that joins).
#include <benchmark/benchmark.h>

#include "platform/net/page_update.h"
#include "recorded_pages.h"

namespace quorx::bench {
namespace {

void changesOfAStep(benchmark::State& state) {
    const std::vector<TextPage>& pages = zeroPlayerMatch().pages;
    std::size_t at = 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const net::Bytes update = net::encodeChanges(pages[at - 1], pages[at], 0);
        bytes += update.size();
        benchmark::DoNotOptimize(update.data());
        at = at + 1 < pages.size() ? at + 1 : 1;
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(changesOfAStep);

void wholePage(benchmark::State& state) {
    const TextPage& page = zeroPlayerMatch().pages.back();
    for (auto _ : state) {
        const net::Bytes update = net::encodeWholePage(page, 0);
        benchmark::DoNotOptimize(update.data());
    }
}
BENCHMARK(wholePage);

}  // namespace
}  // namespace quorx::bench
