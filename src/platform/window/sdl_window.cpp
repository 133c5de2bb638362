#include "platform/window/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/window_size.h"

namespace quorx::window {

namespace {

using vga::IMAGE_HEIGHT;
using vga::IMAGE_WIDTH;
using vga::PixelRect;

constexpr const char* TITLE = "QUORX";
constexpr const char* NO_DISPLAY = "no display to open a window on (DISPLAY, WAYLAND_DISPLAY)";
// More separate parts than this waiting to be drawn are drawn as the one box round them all.
constexpr std::size_t MAX_PARTS = 32;

[[noreturn]] void fail(const char* what) {
    throw WindowError(std::string(what) + ": " + SDL_GetError());
}

bool named(const char* s) {
    return s != nullptr && *s != '\0';
}

int scaleForDesktop() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return initialScale(usable.w, usable.h);
}

// The image's pixels are 0xAARRGGBB words; a surface of 32-bit RGB (X11's usual) takes them as
// they are, with no conversion.
bool takesImagePixels(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000u &&
           format.Gmask == 0x0000FF00u && format.Bmask == 0x000000FFu;
}

PixelRect clipped(const PixelRect& r, int width, int height) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, width), bottom = std::min(r.y + r.height, height);
    return PixelRect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

SDL_Rect sdlRect(const PixelRect& r) {
    return SDL_Rect{r.x, r.y, r.width, r.height};
}

}  // namespace

bool acceptsVideoDriver(const char* chosen, const char* asked) {
    if (named(asked)) return true;
    return chosen != nullptr && std::strcmp(chosen, "offscreen") != 0 &&
           std::strcmp(chosen, "dummy") != 0;
}

SdlVideo::SdlVideo() {
    // Ctrl+C in the shell that started the window ends the program as any signal would; the
    // window's own Ctrl+C is a key.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Where SDL scales the window's surface itself (a high-density screen under Wayland), the
    // nearest pixel: every VGA pixel stays a sharp square.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window's X11 class and Wayland app_id are the desktop entry's id, so that a shell
    // shows the entry's icon and name for it; SDL reads them from the environment as it starts,
    // and a player's own setting stays.
    setenv("SDL_VIDEO_X11_WMCLASS", QUORX_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", QUORX_APP_ID, 0);
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const WindowError error(
            named(asked) ? std::string("cannot start the video: ") + SDL_GetError() : NO_DISPLAY);
        SDL_Quit();
        throw error;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!acceptsVideoDriver(driver, asked)) {
        SDL_Quit();
        throw WindowError(NO_DISPLAY);
    }
    // X11's own images (shared memory), which take the changed rectangles alone, rather than
    // SDL's default of a texture of an OpenGL renderer presented whole each frame: in software
    // OpenGL (no GPU, a virtual machine) that costs the whole window every frame. SDL reads
    // this when the window's surface is first made; SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still has the last word. Wayland has no such images: there the texture it is.
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SdlWindow::SdlWindow() {
    // Before the window exists, so that none of its events is missed (setting a filter drops
    // the events waiting).
    SDL_SetEventFilter(filterEvent, this);
    const int scale = scaleForDesktop();
    window_.reset(SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   IMAGE_WIDTH * scale, IMAGE_HEIGHT * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        SDL_SetEventFilter(nullptr, nullptr);
        fail("cannot open the window");
    }
    // Below half size the cells are too small to read; between that and the image, the image
    // is reduced to fit.
    SDL_SetWindowMinimumSize(sdl(), MINIMUM_WIDTH, MINIMUM_HEIGHT);
    x11_.watch(sdl());
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
    SDL_SetEventFilter(nullptr, nullptr);
}

// Called by SDL for every event as it comes, before it is queued: the window learns here when
// it must be drawn whole again, and whether the window system took it away; X11's own events
// are dropped, but for the one that says so.
int SDLCALL SdlWindow::filterEvent(void* self, SDL_Event* event) {
    auto& window = *static_cast<SdlWindow*>(self);
    if (event->type == SDL_SYSWMEVENT) {
        if (!window.x11_.destroys(*event)) return 0;
        window.gone_ = true;
        return 1;
    }
    if (event->type == SDL_WINDOWEVENT && window.window_ && event->window.windowID == window.id()) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                window.repaint_ = true;
                break;
            default:
                break;
        }
    }
    return 1;
}

void SdlWindow::checkOpen() const {
    if (gone_) throw WindowError("the window was destroyed from outside");
}

vga::Viewport SdlWindow::viewport() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(), &w, &h);
    return vga::fitViewport(w, h);
}

void SdlWindow::show(const uint32_t* image, std::span<const PixelRect> changed) {
    image_ = image;
    // A hidden window keeps the parts for when it shows again (draw() waits for that); its
    // hosts give it nothing new meanwhile, and its showing again draws it whole.
    unshown_.insert(unshown_.end(), changed.begin(), changed.end());
    if (unshown_.size() > MAX_PARTS) {
        PixelRect all;
        for (const PixelRect& part : unshown_) all = vga::enclosing(all, part);
        unshown_.assign(1, all);
    }
    draw();
}

void SdlWindow::showAgain() {
    repaint_ = true;
    draw();
}

bool SdlWindow::hidden() const {
    return (SDL_GetWindowFlags(sdl()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void SdlWindow::draw() {
    if (gone_ || hidden() || (!repaint_ && unshown_.empty())) return;
    SDL_Surface* surface = SDL_GetWindowSurface(sdl());
    if (surface == nullptr) fail("cannot draw in the window");
    const vga::Viewport v = vga::fitViewport(surface->w, surface->h);
    std::vector<SDL_Rect> updated;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (repaint_) {
        // The bars round the image, then all of it.
        const uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
        const int right = v.x + v.width, bottom = v.y + v.height;
        for (const SDL_Rect bar :
             {SDL_Rect{0, 0, surface->w, v.y}, SDL_Rect{0, bottom, surface->w, surface->h - bottom},
              SDL_Rect{0, v.y, v.x, v.height},
              SDL_Rect{right, v.y, surface->w - right, v.height}}) {
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
        }
        const SDL_Rect picture{v.x, v.y, v.width, v.height};
        if (image_ != nullptr)
            drawInto(surface, v, PixelRect{v.x, v.y, v.width, v.height});
        else
            SDL_FillRect(surface, &picture, black);  // nothing given yet
        updated.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    } else {
        for (const PixelRect& part : unshown_) {
            const PixelRect target = clipped(vga::windowRectOf(v, part), surface->w, surface->h);
            if (target.empty()) continue;
            drawInto(surface, v, target);
            updated.push_back(sdlRect(target));
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    repaint_ = false;
    unshown_.clear();
    if (!updated.empty())
        SDL_UpdateWindowSurfaceRects(sdl(), updated.data(), static_cast<int>(updated.size()));
}

void SdlWindow::drawInto(SDL_Surface* surface, const vga::Viewport& v, const PixelRect& part) {
    auto* const first = static_cast<uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(part.y) * surface->pitch +
                        static_cast<std::ptrdiff_t>(part.x) * surface->format->BytesPerPixel;
    if (takesImagePixels(*surface->format)) {
        vga::drawScaled(image_, v, part, reinterpret_cast<uint32_t*>(first), surface->pitch / 4);
        return;
    }
    converted_.resize(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
    vga::drawScaled(image_, v, part, converted_.data(), part.width);
    SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_ARGB8888, converted_.data(),
                      part.width * 4, surface->format->format, first, surface->pitch);
}

bool SdlWindow::fullScreen() const {
    return (SDL_GetWindowFlags(sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullScreen() {
    SDL_SetWindowFullscreen(sdl(), fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);
    showAgain();
}

vga::ImagePoint SdlWindow::imagePixelAt(int x, int y) const {
    return vga::windowToImage(viewport(), x, y);
}

void SdlWindow::imagePerWindowUnit(double& x, double& y) const {
    const vga::Viewport v = viewport();
    x = v.width > 0 ? static_cast<double>(IMAGE_WIDTH) / v.width : 1;
    y = v.height > 0 ? static_cast<double>(IMAGE_HEIGHT) / v.height : 1;
}

bool SdlWindow::nearEdge(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(), &w, &h);
    return x < w / 4 || x >= w - w / 4 || y < h / 4 || y >= h - h / 4;
}

void SdlWindow::warpToMiddle() {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(), &w, &h);
    SDL_WarpMouseInWindow(sdl(), w / 2, h / 2);
}

bool SdlWindow::canWarp() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "wayland") != 0;
}

void SdlWindow::lockPointer(bool locked) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace quorx::window
