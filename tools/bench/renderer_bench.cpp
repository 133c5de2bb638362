// Bytes and time of the terminal renderer: a full page, a step of four snakes, a whole match.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/cp437.h"
#include "platform/pc/random.h"
#include "platform/terminal/renderer.h"
#include "recorded_pages.h"

namespace quorx::bench {
namespace {

using terminal::ColorMode;
using terminal::Renderer;

// There is no default case; a number outside the listed modes falls out of the switch and gets an
// empty label.
const char* modeLabel(ColorMode mode) {
    switch (mode) {
        case ColorMode::TRUECOLOR:
            return "truecolor";
        case ColorMode::PALETTE_256:
            return "256 colours";
        case ColorMode::ANSI_16:
            return "16 colours";
    }
    return "";
}

// The benchmark's first argument is the number of a ColorMode, so the ranges registered with
// DenseRange(0, 2) must match the enum's values.
ColorMode modeOf(const benchmark::State& state) {
    return static_cast<ColorMode>(state.range(0));
}

// The match page with the most cells in use stands for a full screen.
const TextPage& busiestMatchPage() {
    return zeroPlayerMatch().pages.back();
}

// The page is fetched before the loop, which keeps making the recording out of the timing.
void fullPage(benchmark::State& state) {
    Renderer renderer(modeOf(state));
    const TextPage& page = busiestMatchPage();
    std::string out;
    for (auto _ : state) {
        out.clear();
        // The page is the same in every iteration, so without this a renderer that writes only
        // changes would have nothing left to write after the first.
        renderer.invalidate();
        renderer.render(page, 0, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Since out is cleared in each iteration, this is the size of one full page and not a sum.
    state.counters["bytes"] = static_cast<double>(out.size());
    state.SetLabel(modeLabel(modeOf(state)));
}
BENCHMARK(fullPage)->DenseRange(0, 2);

// Steps of four snakes, each adding one "██" in its colour on the black field.
std::vector<TextPage> fourSnakeSteps(std::size_t count) {
    std::vector<TextPage> pages;
    TextPage page;
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column) page.setCell(row, column, ' ', 0x00);
    // Page 0 is the empty field, and it is there even when count is 0.
    pages.push_back(page);
    // The fixed seed gives the same blocks in every run, so byte counts can be compared between
    // runs.
    pc::Pcg32 random(11);
    const int colors[] = {9, 12, 11, 10};
    while (pages.size() < count) {
        for (int color : colors) {
            // Rows fall in 2..23 and the even right-hand columns in 4..78, so a block stays inside
            // the page: a remainder of 37 gives column 78 and fills cells 77 and 78. A block may
            // land on an earlier one, and that step then changes fewer than eight cells.
            int row = 2 + static_cast<int>(random.next() % 22);
            int column = 2 * (2 + static_cast<int>(random.next() % 38));
            page.setCell(row, column - 1, FULL_BLOCK, static_cast<uint8_t>(color));
            page.setCell(row, column, FULL_BLOCK, static_cast<uint8_t>(color));
        }
        // This stores a copy while page keeps growing, so neighbouring pages differ by one step at
        // most.
        pages.push_back(page);
    }
    return pages;
}

void fourCellStep(benchmark::State& state) {
    const std::vector<TextPage> pages = fourSnakeSteps(1000);
    Renderer renderer(modeOf(state));
    std::string out;
    std::size_t bytes = 0, steps = 0, worst = 0, next = 0;
    for (auto _ : state) {
        // Starts the sequence over, untimed. Stepping straight from page 999 to page 0 would wipe
        // all the blocks at once and be counted as a step, so the empty page is drawn outside the
        // timing and the counters, and the timed steps run from 1 to 999.
        if (next == 0) {
            state.PauseTiming();
            renderer.invalidate();
            out.clear();
            renderer.render(pages[0], 0, out);
            next = 1;
            state.ResumeTiming();
        }
        out.clear();
        renderer.render(pages[next], 0, out);
        bytes += out.size();
        worst = std::max(worst, out.size());
        ++steps;
        next = (next + 1) % pages.size();
    }
    // The mean over the timed steps alone; the untimed redraws of page 0 add to neither bytes nor
    // steps.
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(steps);
    state.counters["worst_bytes"] = static_cast<double>(worst);
    state.SetLabel(modeLabel(modeOf(state)));
}
BENCHMARK(fourCellStep)->DenseRange(0, 2);

void recordedMatch(benchmark::State& state) {
    const RecordedPages& match = zeroPlayerMatch();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new renderer for each pass makes the first page start from nothing every time, so all
        // passes do the same work.
        Renderer renderer(modeOf(state));
        std::string out;
        // Reset for each pass, so the counters after the loop describe one match however many
        // iterations ran.
        bytes = 0;
        for (const TextPage& page : match.pages) {
            out.clear();
            renderer.render(page, 0, out);
            bytes += out.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_page"] =
        static_cast<double>(bytes) / static_cast<double>(match.pages.size());
    state.SetLabel(std::string(modeLabel(modeOf(state))) +
                   (match.synthetic ? ", stand-in match" : ", recorded match"));
}
BENCHMARK(recordedMatch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

const char* glyphLabel(terminal::GlyphSet set) {
    switch (set) {
        case terminal::GlyphSet::UNICODE:
            return "UTF-8";
        case terminal::GlyphSet::LINUX_CONSOLE:
            return "Linux console";
        case terminal::GlyphSet::LINUX_CONSOLE_FULL_FONT:
            return "Linux console, full font";
        case terminal::GlyphSet::DEC_GRAPHICS:
            return "line-drawing set";
        case terminal::GlyphSet::ASCII:
            return "ASCII";
    }
    return "";
}

// The same match in 256 colours in each glyph set: what drawing without UTF-8 (the lines'
// switches of character set) and with the Linux console's glyph blocks costs.
void recordedMatchByGlyphs(benchmark::State& state) {
    // Here the argument picks the glyph set, while the colour mode stays fixed so that only the
    // glyphs' cost varies.
    const auto set = static_cast<terminal::GlyphSet>(state.range(0));
    const RecordedPages& match = zeroPlayerMatch();
    std::size_t bytes = 0;
    for (auto _ : state) {
        Renderer renderer(ColorMode::PALETTE_256, set);
        std::string out;
        bytes = 0;
        for (const TextPage& page : match.pages) {
            out.clear();
            renderer.render(page, 0, out);
            bytes += out.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_page"] =
        static_cast<double>(bytes) / static_cast<double>(match.pages.size());
    state.SetLabel(glyphLabel(set));
}
// The range 0 to 4 has to cover the numbers of the five sets named in glyphLabel.
BENCHMARK(recordedMatchByGlyphs)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorx::bench
