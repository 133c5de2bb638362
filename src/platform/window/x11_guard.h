#pragma once
// Under X11, the two ways the window system can take the window away from the program: another
// program destroys it (XDestroyWindow), or the connection to the display is lost. Xlib answers
// both with its raw report of a failed request and the end of the program. Here requests on a
// window that is gone are let pass, the window's DestroyNotify (an SDL_SYSWMEVENT) tells the
// window that it is gone, and a lost display (or any other refused request) ends the program
// with one line. libX11 is not linked: the guard uses the copy SDL is linked with. It is made
// before SDL's video starts and goes after SDL has quit.
#include <SDL.h>

#include <memory>

namespace quorx::window {

class X11Guard {
  public:
    X11Guard();
    ~X11Guard();
    X11Guard(const X11Guard&) = delete;
    X11Guard& operator=(const X11Guard&) = delete;

    // The window whose destruction destroys() recognises, where SDL shows it through X11; X11's
    // own events are asked for from here on (the window's event filter drops the rest of them).
    void watch(SDL_Window* window);
    // Whether the event is X11's news that the watched window has been destroyed.
    bool destroys(const SDL_Event& event) const;

  private:
    struct Xlib;
    std::unique_ptr<Xlib> xlib_;  // null where the driver is not X11
};

}  // namespace quorx::window
