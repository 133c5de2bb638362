#pragma once
// The SDL side of the window: the library, one resizable window and what it shows. The image is
// drawn at the largest whole multiple that fits, letterboxed in black, or reduced to fit a
// window smaller than it (vga/scaling.h), into the window's surface and only where it
// changed: SDL gives that surface straight from the window system where it can (X11's shared
// memory images) and otherwise backs it with a streaming texture of an accelerated renderer
// (Wayland, or where SDL_FRAMEBUFFER_ACCELERATION asks), which it updates in the changed
// rectangle alone. So a frame costs what changed, not the window's size. While the window is
// hidden or minimised nothing is drawn; what changed meanwhile is drawn when it shows again.
// The system pointer is hidden over the window, since the program never shows one.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vga/scaling.h"
#include "platform/vga/vga_renderer.h"
#include "platform/window/x11_guard.h"

namespace quorx::window {

// SDL could not give what the window needs; what() says what and why.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// SDL's `offscreen` and `dummy` video drivers show nothing to anyone: they are for tests, and
// taken only when SDL_VIDEODRIVER (`asked`, the variable or hint) names one. SDL falls back to
// them when it finds no display.
bool acceptsVideoDriver(const char* chosen, const char* asked);

// SDL's video, started for as long as the object lives; without a display to show a window on,
// a WindowError that says so.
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
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the image (IMAGE_WIDTH x IMAGE_HEIGHT pixels of 0xAARRGGBB, the renderer's), of
    // which the `changed` parts are new: it draws those alone. The window draws from the image
    // where it lies, with no copy of its own, so the image must stay there, as last given,
    // until it is given again or the window goes.
    void show(const uint32_t* image, std::span<const vga::PixelRect> changed);
    // Shows the whole image again, bars and all (the window was uncovered, resized or switched).
    void showAgain();
    // Switches between the window and the whole screen (Alt+Enter).
    void toggleFullScreen();
    bool fullScreen() const;
    // Whether the window is hidden or minimised: what it is given then is drawn only when it
    // shows again, so a caller may as well leave its picture undrawn until then.
    bool hidden() const;
    // Throws a WindowError when the window system has taken the window away (another program
    // destroyed it). The events that say so wake a wait for events.
    void checkOpen() const;

    // The image pixel under a point given in window coordinates (as mouse events give them),
    // held to the image's edges over the bars.
    vga::ImagePoint imagePixelAt(int x, int y) const;
    // Image pixels to a unit of the window's coordinates (pointer motion), each way.
    void imagePerWindowUnit(double& x, double& y) const;
    // Whether a point of the window lies in its outer quarter, where a held pointer is taken back
    // to the middle before it can leave.
    bool nearEdge(int x, int y) const;
    void warpToMiddle();
    // Whether the window system lets the window move the pointer (X11 does; Wayland does not:
    // there a hold is SDL's relative mouse mode, a pointer lock, with motion alone).
    bool canWarp() const;
    void lockPointer(bool locked);

    // The window's title (UTF-8): "QUORX", or what a seat or a host adds to it.
    void setTitle(const std::string& title) { SDL_SetWindowTitle(sdl(), title.c_str()); }

    uint32_t id() const { return SDL_GetWindowID(window_.get()); }
    SDL_Window* sdl() const { return window_.get(); }
    // Where the image lies in the window.
    vga::Viewport viewport() const;

  private:
    // Draws what the window does not show yet, unless it is hidden.
    void draw();
    void drawInto(SDL_Surface* surface, const vga::Viewport& v, const vga::PixelRect& part);
    static int SDLCALL filterEvent(void* self, SDL_Event* event);

    struct Destroy {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };

    X11Guard x11_;  // before SDL starts, after it has quit
    SdlVideo video_;
    std::unique_ptr<SDL_Window, Destroy> window_;
    const uint32_t* image_ = nullptr;      // what the window is to show, as last given
    std::vector<vga::PixelRect> unshown_;  // the parts of image_ changed since they were drawn
    bool repaint_ = true;                  // the whole window must be drawn, bars and all
    bool gone_ = false;                    // destroyed from outside
    std::vector<uint32_t> converted_;      // for a surface not in the image's own pixel format
};

}  // namespace quorx::window
