// The least an SDL2 game of this kind does, to measure the window against (tools/window_step.sh):
// a window of 720 x 400 drawn through its surface, and every PC tick (65536 / 1193182 s) eight
// cells of 9 x 16 recoloured and updated as eight rectangles, the wait between ticks in
// SDL_WaitEventTimeout and the events drained with SDL_PollEvent. It ends after the seconds
// given (10 unless told) or when the window is closed.
// Usage: bare_sdl_loop [seconds]
#include <SDL.h>

#include <cstdlib>

namespace {

constexpr Uint64 TICK_NANOS = 65536ULL * 1'000'000'000ULL / 1193182ULL;

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare SDL loop", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 720, 400, 0);
    if (window == nullptr) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 ticks = static_cast<Uint64>(seconds * 1e9 / static_cast<double>(TICK_NANOS));
    for (Uint64 tick = 0; tick < ticks; ++tick) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        SDL_Rect cells[8];
        for (int i = 0; i < 8; ++i) {
            const int column = static_cast<int>((tick * 7 + static_cast<Uint64>(i) * 11) % 80);
            const int row = static_cast<int>((tick / 3 + static_cast<Uint64>(i) * 3) % 25);
            cells[i] = SDL_Rect{column * 9, row * 16, 9, 16};
            SDL_FillRect(
                surface, &cells[i],
                SDL_MapRGB(surface->format, 0x55, static_cast<Uint8>(tick * 16 + i), 0xFF));
        }
        SDL_UpdateWindowSurfaceRects(window, cells, 8);
        // Until the next tick, or an event.
        const Uint64 next =
            start + static_cast<Uint64>(static_cast<double>((tick + 1) * TICK_NANOS) *
                                        static_cast<double>(frequency) / 1e9);
        SDL_Event event;
        for (Uint64 now = SDL_GetPerformanceCounter(); now < next;
             now = SDL_GetPerformanceCounter()) {
            const int millis = static_cast<int>(((next - now) * 1000 + frequency - 1) / frequency);
            if (SDL_WaitEventTimeout(&event, millis) == 0) continue;
            do {
                if (event.type == SDL_QUIT) tick = ticks;
            } while (SDL_PollEvent(&event));
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
