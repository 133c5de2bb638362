// Our renderer beside ncurses on the same recorded match: bytes sent and CPU time of both.
// ncurses writes to a temporary file (it only needs a stream, not a terminal); the file's
// length is what it sent.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/terminal/colors.h"
#include "platform/terminal/renderer.h"
#include "recorded_pages.h"
// Last: its macros would rename calls in the headers above.
#include <curses.h>

namespace quorx::bench {
namespace {

using terminal::ColorMode;

constexpr const char* TERM_NAME = "xterm-256color";

long fileLength(std::FILE* file) {
    std::fflush(file);
    std::fseek(file, 0, SEEK_END);
    return std::ftell(file);
}

// One ncurses screen of 25 x 80 on a temporary file, with a colour pair for every PC
// foreground and background, in the same 256-colour entries that our renderer uses.
class NcursesScreen {
  public:
    NcursesScreen() {
        std::setlocale(LC_ALL, "C.UTF-8");
        out_ = std::tmpfile();
        in_ = std::fopen("/dev/null", "r");
        if (out_ == nullptr || in_ == nullptr) throw std::runtime_error("no temporary file");
        screen_ = newterm(TERM_NAME, out_, in_);
        if (screen_ == nullptr) throw std::runtime_error("ncurses has no xterm-256color");
        set_term(screen_);
        resize_term(SCREEN_ROWS, SCREEN_COLUMNS);
        typeahead(-1);
        start_color();
        for (int background = 0; background < 8; ++background)
            for (int foreground = 0; foreground < 16; ++foreground)
                init_pair(static_cast<short>(pairOf(foreground, background)),
                          static_cast<short>(paletteIndex(foreground)),
                          static_cast<short>(paletteIndex(background)));
        start_ = fileLength(out_);
    }
    ~NcursesScreen() {
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    NcursesScreen(const NcursesScreen&) = delete;
    NcursesScreen& operator=(const NcursesScreen&) = delete;

    // Every cell through ncurses, then one update: ncurses finds the changes itself.
    void show(const TextPage& page) {
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                uint8_t a = page.attribute(row, column);
                attr_set((a & 0x80) ? A_BLINK : A_NORMAL,
                         static_cast<short>(pairOf(a & 0x0F, (a >> 4) & 0x07)), nullptr);
                mvaddstr(row - 1, column - 1, cp437Utf8(page.character(row, column)).c_str());
            }
        wnoutrefresh(stdscr);
        doupdate();
    }
    long bytesSent() const { return fileLength(out_) - start_; }

  private:
    static int pairOf(int foreground, int background) { return 1 + foreground + 16 * background; }
    static int paletteIndex(int pcColor) {
        return terminal::nearestPaletteIndex(terminal::vgaColor(pcColor));
    }

    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    long start_ = 0;
};

struct Run {
    double bytes = 0;
    double cpuSeconds = 0;
};

Run runOurs(const std::vector<TextPage>& pages) {
    std::clock_t start = std::clock();
    terminal::Renderer renderer(ColorMode::PALETTE_256);
    std::string out;
    std::size_t bytes = 0;
    for (const TextPage& page : pages) {
        out.clear();
        renderer.render(page, 0, out);
        bytes += out.size();
    }
    benchmark::DoNotOptimize(bytes);
    return {static_cast<double>(bytes), static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC};
}

Run runNcurses(const std::vector<TextPage>& pages) {
    std::clock_t start = std::clock();
    NcursesScreen screen;
    for (const TextPage& page : pages) screen.show(page);
    return {static_cast<double>(screen.bytesSent()),
            static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC};
}

const char* sourceLabel() {
    return zeroPlayerMatch().synthetic ? "stand-in match" : "recorded 0-player match";
}

// One of the two alone on the match: ours or ncurses.
void onMatch(benchmark::State& state, Run (*run)(const std::vector<TextPage>&)) {
    const auto& pages = zeroPlayerMatch().pages;
    Run last;
    for (auto _ : state) last = run(pages);
    state.counters["bytes"] = last.bytes;
    state.counters["pages"] = static_cast<double>(pages.size());
    state.SetLabel(sourceLabel());
}
BENCHMARK_CAPTURE(onMatch, ours, runOurs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(onMatch, ncurses, runNcurses)->Unit(benchmark::kMillisecond);

// Both in one run, and how they compare (ncurses / ours: above 1 means ours is smaller or
// faster).
void oursBesideNcurses(benchmark::State& state) {
    const auto& pages = zeroPlayerMatch().pages;
    Run ours, theirs;
    for (auto _ : state) {
        Run a = runOurs(pages);
        Run b = runNcurses(pages);
        ours.bytes = a.bytes, theirs.bytes = b.bytes;
        ours.cpuSeconds += a.cpuSeconds, theirs.cpuSeconds += b.cpuSeconds;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_bytes"] = ours.bytes;
    state.counters["ncurses_bytes"] = theirs.bytes;
    state.counters["bytes_ratio"] = theirs.bytes / ours.bytes;
    state.counters["ours_cpu_ms"] = 1000 * ours.cpuSeconds / n;
    state.counters["ncurses_cpu_ms"] = 1000 * theirs.cpuSeconds / n;
    state.counters["cpu_ratio"] = theirs.cpuSeconds / ours.cpuSeconds;
    state.SetLabel(sourceLabel());
}
BENCHMARK(oursBesideNcurses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorx::bench
