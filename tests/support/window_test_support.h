#pragma once
// For the window's tests: SDL on its dummy video driver (no display needed), whose window
// surface is plain memory, so that what the window shows can be read back pixel for pixel.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace quorx::window {

inline void useDummyVideo() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}
// The same for a fixture, as a member declared before the window's: the window refuses the
// dummy driver unless it was asked for before SDL starts.
struct DummyVideo {
    DummyVideo() { useDummyVideo(); }
};

// The window's whole surface as 0xAARRGGBB pixels, with its size.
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

// Keyboard events as SDL delivers them (the modifiers are those held after the event).
inline SDL_Event keyEvent(uint32_t type, SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod,
                          bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
inline SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = 0,
                         bool repeat = false) {
    return keyEvent(SDL_KEYDOWN, scancode, sym, mod, repeat);
}
inline SDL_Event keyUp(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = 0) {
    return keyEvent(SDL_KEYUP, scancode, sym, mod, false);
}
inline SDL_Event textInput(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

inline Screenshot readScreen(SDL_Window* window) {
    Screenshot s;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    s.width = surface->w;
    s.height = surface->h;
    s.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    SDL_ConvertPixels(s.width, s.height, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ARGB8888, s.pixels.data(), s.width * 4);
    return s;
}
}  // namespace quorx::window
