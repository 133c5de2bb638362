#pragma once
// For the window's tests: SDL on its dummy video driver (no display needed) with the software
// renderer, so that what the window shows can be read back pixel for pixel.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace quorx::window {

inline void useDummyVideo() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

// The renderer's whole output as 0xAARRGGBB pixels, with its size.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] |
               0xFF000000u;
    }
};

inline Screenshot readScreen(SDL_Renderer* renderer) {
    Screenshot s;
    SDL_GetRendererOutputSize(renderer, &s.width, &s.height);
    s.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s.pixels.data(), s.width * 4);
    return s;
}

}  // namespace quorx::window
