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
    decltype(&XSync) sync = nullptr;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIoError = nullptr;
    Display* display = nullptr;
    Window window = 0;
};

X11Guard::X11Guard() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    // The libX11 that SDL loaded, never another one.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return;
    auto xlib = std::make_unique<Xlib>();
    xlib->library = library;
    xlib->setErrorHandler = symbol<decltype(&XSetErrorHandler)>(library, "XSetErrorHandler");
    xlib->setIoErrorHandler = symbol<decltype(&XSetIOErrorHandler)>(library, "XSetIOErrorHandler");
    xlib->sync = symbol<decltype(&XSync)>(library, "XSync");
    if (!xlib->setErrorHandler || !xlib->setIoErrorHandler || !xlib->sync) {
        dlclose(library);
        return;
    }
    xlib->previousError = xlib->setErrorHandler(onError);
    xlib->previousIoError = xlib->setIoErrorHandler(onIoError);
    xlib_ = std::move(xlib);
}

X11Guard::~X11Guard() {
    if (xlib_ == nullptr) return;
    settle();
    xlib_->setErrorHandler(xlib_->previousError);
    xlib_->setIoErrorHandler(xlib_->previousIoError);
    dlclose(xlib_->library);
}

void X11Guard::watch(SDL_Window* window) {
    if (xlib_ == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    xlib_->display = info.info.x11.display;
    xlib_->window = info.info.x11.window;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11Guard::destroys(const SDL_Event& event) const {
    if (xlib_ == nullptr || xlib_->window == 0 || event.type != SDL_SYSWMEVENT) return false;
    const SDL_SysWMmsg* msg = event.syswm.msg;
    return msg != nullptr && msg->subsystem == SDL_SYSWM_X11 &&
           msg->msg.x11.event.type == DestroyNotify &&
           msg->msg.x11.event.xdestroywindow.window == xlib_->window;
}

void X11Guard::settle() const {
    if (xlib_ != nullptr && xlib_->display != nullptr) xlib_->sync(xlib_->display, False);
}

#else  // no X11 in this SDL

struct X11Guard::Xlib {};
X11Guard::X11Guard() = default;
X11Guard::~X11Guard() = default;
void X11Guard::watch(SDL_Window*) {}
bool X11Guard::destroys(const SDL_Event&) const {
    return false;
}
void X11Guard::settle() const {}

#endif

}  // namespace quorx::window
