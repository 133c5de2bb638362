#pragma once
// The SDL side of the window: the library, one resizable window, its renderer and the texture
// of the VGA image. The image is drawn at the largest whole multiple that fits, letterboxed in
// black; the system pointer is hidden over the window, since the program never shows one.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/vga/scaling.h"
#include "platform/vga/vga_renderer.h"

namespace quorx::window {

// SDL could not give what the window needs; what() says what and why.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// SDL's video, started for as long as the object lives.
struct SdlVideo {
    SdlVideo();
    ~SdlVideo() { SDL_Quit(); }  // all of SDL, the desktop services it reached included
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlWindow {
  public:
    // Starts SDL's video and opens the window at the largest whole multiple of the image that
    // leaves room on the desktop.
    SdlWindow();

    // Takes the changed part of the image (IMAGE_WIDTH pixels of 0xAARRGGBB a row) and shows
    // the whole of it.
    void show(const uint32_t* image, const vga::PixelRect& changed);
    // Shows the last image again (the window was uncovered, resized or switched).
    void showAgain();
    // Switches between the window and the whole screen (Alt+Enter).
    void toggleFullScreen();
    bool fullScreen() const;

    // The image pixel under a point given in window coordinates (as mouse events give them),
    // held to the image's edges over the bars.
    vga::ImagePoint imagePixelAt(int x, int y) const;
    // Moves the system pointer to the centre of an image pixel.
    void warpPointer(vga::ImagePoint p);
    // Image pixels to a unit of the window's coordinates (pointer motion), each way.
    void imagePerWindowUnit(double& x, double& y) const;
    // Whether a point of the window lies in its outer quarter, where a held pointer is taken back
    // to the middle before it can leave.
    bool nearEdge(int x, int y) const;
    void warpToMiddle();

    uint32_t id() const { return SDL_GetWindowID(window_.get()); }
    SDL_Window* sdl() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    // Where the image lies in the renderer's output pixels.
    vga::Viewport viewport() const;

  private:
    void draw();
    // The output in pixels and the window in its coordinates: they differ on a high-density
    // screen.
    void outputPerWindow(int& outputWidth, int& outputHeight, int& windowWidth,
                         int& windowHeight) const;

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
