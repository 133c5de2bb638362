#include "platform/window/sdl_window.h"

#include <string>

namespace quorx::window {

namespace {

constexpr const char* TITLE = "QUORX";

[[noreturn]] void fail(const char* what) {
    throw WindowError(std::string(what) + ": " + SDL_GetError());
}

int scaleForDesktop() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return initialScale(usable.w, usable.h);
}

}  // namespace

SdlVideo::SdlVideo() {
    // Ctrl+C in the shell that started the window ends the program as any signal would; the
    // window's own Ctrl+C is a key.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whole multiples only: every VGA pixel a sharp square of the same size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start the video");
}

SdlWindow::SdlWindow() {
    const int scale = scaleForDesktop();
    window_.reset(SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   PAGE_WIDTH * scale, PAGE_HEIGHT * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) fail("cannot open the window");
    SDL_SetWindowMinimumSize(sdl(), PAGE_WIDTH / 2, PAGE_HEIGHT / 2);
    renderer_.reset(SDL_CreateRenderer(sdl(), -1, 0));
    if (!renderer_) fail("cannot draw in the window");
    texture_.reset(SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, PAGE_WIDTH, PAGE_HEIGHT));
    if (!texture_) fail("cannot draw in the window");
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

Rect SdlWindow::pageRect() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return fitPage(w, h);
}

void SdlWindow::show(const uint32_t* pixels) {
    SDL_UpdateTexture(texture_.get(), nullptr, pixels,
                      PAGE_WIDTH * static_cast<int>(sizeof *pixels));
    hasImage_ = true;
    draw();
}

void SdlWindow::showAgain() {
    draw();
}

void SdlWindow::draw() {
    SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer());
    if (hasImage_) {
        const Rect r = pageRect();
        const SDL_Rect target{r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer(), texture_.get(), nullptr, &target);
    }
    SDL_RenderPresent(renderer());
}

bool SdlWindow::fullScreen() const {
    return (SDL_GetWindowFlags(sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullScreen() {
    SDL_SetWindowFullscreen(sdl(), fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);
    draw();
}

// Window coordinates and the renderer's output pixels differ on a high-density screen.
PagePoint SdlWindow::pagePixelAt(int x, int y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(sdl(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer(), &ow, &oh);
    if (ww > 0 && wh > 0) {
        x = static_cast<int>(static_cast<long long>(x) * ow / ww);
        y = static_cast<int>(static_cast<long long>(y) * oh / wh);
    }
    return window::pagePixelAt(fitPage(ow, oh), x, y);
}

bool SdlWindow::pointerInside() const {
    return SDL_GetMouseFocus() == sdl();
}

void SdlWindow::warpPointer(PagePoint p) {
    if (!pointerInside()) return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(sdl(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer(), &ow, &oh);
    int x = 0, y = 0;
    outputPointOf(fitPage(ow, oh), p, x, y);
    if (ow > 0 && oh > 0) {
        x = static_cast<int>(static_cast<long long>(x) * ww / ow);
        y = static_cast<int>(static_cast<long long>(y) * wh / oh);
    }
    SDL_WarpMouseInWindow(sdl(), x, y);
}

}  // namespace quorx::window
