#include "platform/window/x11_guard.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace quorx::window {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib calls its handlers with nothing of ours, so they keep no state.

// A request on a window that is gone (destroyed from outside before its DestroyNotify was read,
// or by SDL's own cleanup after it) fails, and there is nothing left to do about it.
int onError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    // Anything else ends the program, as Xlib's own handler would, but in one line.
    std::fprintf(stderr, "quorx: the display refused a request (X error %d, request %d)\n",
                 error->error_code, error->request_code);
    std::exit(1);
}

int onIoError(Display*) {
    std::fputs("quorx: the connection to the display was lost\n", stderr);
    std::exit(1);  // Xlib ends the program after this handler in any case
}

template <typename Function>
Function symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

struct X11Guard::Xlib {
    void* library = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XSetIOErrorHandler) setIoErrorHandler = nullptr;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIoError = nullptr;
    SDL_Window* window = nullptr;
};

X11Guard::X11Guard() {
    // The libX11 that SDL is linked with, never another one: loaded with SDL (where SDL loads it
    // only when it starts, there is none yet, and the guard does nothing).
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return;
    auto xlib = std::make_unique<Xlib>();
    xlib->library = library;
    xlib->setErrorHandler = symbol<decltype(&XSetErrorHandler)>(library, "XSetErrorHandler");
    xlib->setIoErrorHandler = symbol<decltype(&XSetIOErrorHandler)>(library, "XSetIOErrorHandler");
    if (!xlib->setErrorHandler || !xlib->setIoErrorHandler) {
        dlclose(library);
        return;
    }
    // Before SDL starts: SDL's X11 driver keeps the handler it finds as the one its own calls on
    // for what it does not expect, and puts it back as it closes the display. So every request
    // refused, up to the last one answered as SDL leaves, comes here.
    xlib->previousError = xlib->setErrorHandler(onError);
    xlib->previousIoError = xlib->setIoErrorHandler(onIoError);
    xlib_ = std::move(xlib);
}

X11Guard::~X11Guard() {
    if (xlib_ == nullptr) return;
    xlib_->setErrorHandler(xlib_->previousError);
    xlib_->setIoErrorHandler(xlib_->previousIoError);
    dlclose(xlib_->library);
}

namespace {

// The X11 window that shows an SDL window now: SDL makes a new one when it recreates the window
// (for OpenGL), and destroys the old one itself.
bool x11WindowOf(SDL_Window* window, Display*& display, Window& x11Window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return true;
}

}  // namespace

void X11Guard::watch(SDL_Window* window) {
    Display* display = nullptr;
    Window x11Window = 0;
    if (xlib_ == nullptr || !x11WindowOf(window, display, x11Window)) return;
    xlib_->window = window;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11Guard::destroys(const SDL_Event& event) const {
    if (xlib_ == nullptr || xlib_->window == nullptr || event.type != SDL_SYSWMEVENT) return false;
    const SDL_SysWMmsg* msg = event.syswm.msg;
    if (msg == nullptr || msg->subsystem != SDL_SYSWM_X11 ||
        msg->msg.x11.event.type != DestroyNotify)
        return false;
    Display* display = nullptr;
    Window shown = 0;
    return x11WindowOf(xlib_->window, display, shown) &&
           msg->msg.x11.event.xdestroywindow.window == shown;
}

#else  // no X11 in this SDL

struct X11Guard::Xlib {};
X11Guard::X11Guard() = default;
X11Guard::~X11Guard() = default;
void X11Guard::watch(SDL_Window*) {}
bool X11Guard::destroys(const SDL_Event&) const {
    return false;
}

#endif

}  // namespace quorx::window
