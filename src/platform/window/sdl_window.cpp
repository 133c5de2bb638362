#include "platform/window/sdl_window.h"

#include <string>

#include "platform/window/window_size.h"

namespace quorx::window {

namespace {

using vga::IMAGE_HEIGHT;
using vga::IMAGE_WIDTH;

constexpr const char* TITLE = "QUORX";

[[noreturn]] void fail(const char* what) {
    throw WindowError(std::string(what) + ": " + SDL_GetError());
}

int scaleForDesktop() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return initialScale(usable.w, usable.h);
}

// The image's pixels are 0xAARRGGBB words; a window of 32-bit RGB (X11's usual) takes them as
// they are, with no conversion on each copy.
uint32_t textureFormat(SDL_Window* window) {
    const uint32_t format = SDL_GetWindowPixelFormat(window);
    return format == SDL_PIXELFORMAT_RGB888 ? format : uint32_t{SDL_PIXELFORMAT_ARGB8888};
}

int scaled(int value, int to, int from) {
    return from > 0 ? static_cast<int>(static_cast<long long>(value) * to / from) : value;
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
                                   IMAGE_WIDTH * scale, IMAGE_HEIGHT * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) fail("cannot open the window");
    // Never smaller than the image, so that all of it is always in sight.
    SDL_SetWindowMinimumSize(sdl(), IMAGE_WIDTH, IMAGE_HEIGHT);
    renderer_.reset(SDL_CreateRenderer(sdl(), -1, 0));
    if (!renderer_) fail("cannot draw in the window");
    texture_.reset(SDL_CreateTexture(renderer(), textureFormat(sdl()), SDL_TEXTUREACCESS_STREAMING,
                                     IMAGE_WIDTH, IMAGE_HEIGHT));
    if (!texture_) fail("cannot draw in the window");
    // Opaque: copied, never blended, which on a software renderer is most of a frame's cost.
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

vga::Viewport SdlWindow::viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return vga::fitViewport(w, h);
}

void SdlWindow::show(const uint32_t* image, const vga::PixelRect& changed) {
    if (!changed.empty()) {
        const SDL_Rect part{changed.x, changed.y, changed.width, changed.height};
        const uint32_t* first = image + changed.y * IMAGE_WIDTH + changed.x;
        SDL_UpdateTexture(texture_.get(), &part, first, IMAGE_WIDTH * 4);
        hasImage_ = true;
    }
    draw();
}

void SdlWindow::showAgain() {
    draw();
}

void SdlWindow::draw() {
    SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer());
    if (hasImage_) {
        const vga::Viewport v = viewport();
        const SDL_Rect target{v.x, v.y, v.width, v.height};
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

void SdlWindow::outputPerWindow(int& outputWidth, int& outputHeight, int& windowWidth,
                                int& windowHeight) const {
    SDL_GetRendererOutputSize(renderer(), &outputWidth, &outputHeight);
    SDL_GetWindowSize(sdl(), &windowWidth, &windowHeight);
}

vga::ImagePoint SdlWindow::imagePixelAt(int x, int y) const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    outputPerWindow(ow, oh, ww, wh);
    return vga::windowToImage(vga::fitViewport(ow, oh), scaled(x, ow, ww), scaled(y, oh, wh));
}

void SdlWindow::warpPointer(vga::ImagePoint p) {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    outputPerWindow(ow, oh, ww, wh);
    const vga::ImagePoint at = vga::imageToWindow(vga::fitViewport(ow, oh), p);
    SDL_WarpMouseInWindow(sdl(), scaled(at.x, ww, ow), scaled(at.y, wh, oh));
}

}  // namespace quorx::window

namespace quorx::window {

void SdlWindow::imagePerWindowUnit(double& x, double& y) const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    outputPerWindow(ow, oh, ww, wh);
    const int scale = vga::fitViewport(ow, oh).scale;
    x = ww > 0 ? static_cast<double>(ow) / ww / scale : 1;
    y = wh > 0 ? static_cast<double>(oh) / wh / scale : 1;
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

}  // namespace quorx::window
