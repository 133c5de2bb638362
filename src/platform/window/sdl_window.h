#pragma once
// The SDL side of the window: the library, one resizable window, its renderer and the page's
// texture. The page is drawn at the largest whole multiple that fits, letterboxed in black; the
// system pointer is hidden over the window, since the program never shows one.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/window/page_fit.h"

namespace quorx::window {

// SDL could not give what the window needs; what() says what and why.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// SDL's video, started for as long as the object lives.
struct SdlVideo {
    SdlVideo();
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlWindow {
  public:
    // Starts SDL's video and opens the window at the largest whole multiple of the page that
    // leaves room on the desktop.
    SdlWindow();

    // Shows a page image: PAGE_WIDTH x PAGE_HEIGHT pixels of 0xAARRGGBB, row after row.
    void show(const uint32_t* pixels);
    // Shows the last image again (the window was uncovered, resized or switched).
    void showAgain();
    // Switches between the window and the whole screen (Alt+Enter).
    void toggleFullScreen();
    bool fullScreen() const;

    // The page pixel under a point given in window coordinates (as mouse events give them).
    PagePoint pagePixelAt(int x, int y) const;
    // Moves the system pointer to the centre of a page pixel, if it is over the window.
    void warpPointer(PagePoint p);
    bool pointerInside() const;

    uint32_t id() const { return SDL_GetWindowID(window_.get()); }
    SDL_Window* sdl() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    // Where the page lies in the renderer's output pixels.
    Rect pageRect() const;

  private:
    void draw();

    struct Destroy {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };

    SdlVideo video_;
    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
    bool hasImage_ = false;
};

}  // namespace quorx::window
