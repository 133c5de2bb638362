// From a key event to the window's changed pixels, on SDL's dummy video (its window surface in
// memory): the event is pushed, a read takes it as a key, the page changes as the menu's
// highlight moves (two rows recoloured), and the next read shows the page. The pixels are read
// back (outside the timing) to make sure that they did change.
#include <benchmark/benchmark.h>

#include "platform/pc/pc_machine.h"
#include "platform/vga/vga_palette.h"
#include "platform/window/window_host.h"
#include "support/window_test_support.h"

namespace quorx::window {
namespace {

constexpr int HIGHLIGHT_LEFT = 18;
constexpr int HIGHLIGHT_WIDTH = 35;

void recolourRow(TextPage& page, int row, uint8_t attribute) {
    for (int c = HIGHLIGHT_LEFT; c < HIGHLIGHT_LEFT + HIGHLIGHT_WIDTH; ++c)
        page.setCell(row, c, 'x', attribute);
}

void keyToPixels(benchmark::State& state) {
    useDummyVideo();
    WindowHost host;
    pc::PcMachine machine(host);
    const int scale = static_cast<int>(state.range(0));
    SDL_SetWindowSize(host.window().sdl(), 720 * scale, 400 * scale);
    host.pump(0, machine.input());
    TextPage& page = machine.colorMemory();
    const uint8_t normal = makeAttribute(7, 1), current = makeAttribute(14, 5);
    int row = 11;
    for (auto _ : state) {
        SDL_Event down = keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN);
        SDL_PushEvent(&down);
        const KeyCode key = machine.takeKey();
        recolourRow(page, row, normal);
        row = row == 20 ? 11 : row + 1;
        recolourRow(page, row, current);
        machine.takeKey();  // a read shows the page first, and one after news never waits
        state.PauseTiming();
        const Screenshot shot = readScreen(host.window().sdl());
        const vga::Viewport v = host.window().viewport();
        const uint32_t at =
            shot.at(v.x + (HIGHLIGHT_LEFT - 1) * 9 * v.scale, v.y + (row - 1) * 16 * v.scale);
        if (key != extendedKey(SCAN_DOWN) || at != (0xFF000000u | vga::VGA_RGB[5]))
            state.SkipWithError("the key or the pixels did not come through");
        state.ResumeTiming();
    }
}
BENCHMARK(keyToPixels)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorx::window
