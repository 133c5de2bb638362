#include "platform/window/wayland_link.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <dlfcn.h>
#endif

namespace quorx::window {

#if defined(SDL_VIDEO_DRIVER_WAYLAND)

bool waylandConnectionLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_WAYLAND || info.info.wl.display == nullptr)
        return false;
    // The library SDL loaded, never another one.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return false;
    using GetError = int (*)(struct wl_display*);
    const auto getError = reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"));
    // A fatal error on the display is the only way its connection ends under a client.
    const bool lost = getError != nullptr && getError(info.info.wl.display) != 0;
    dlclose(library);
    return lost;
}

#else

bool waylandConnectionLost(SDL_Window*) {
    return false;
}

#endif

}  // namespace quorx::window
