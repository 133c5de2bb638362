#include "platform/window/window_host.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "platform/pc/pc_machine.h"
#include "platform/pc/system_clock.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/wayland_link.h"

namespace quorx::window {

namespace {

constexpr int STATUS_INTERRUPTED = 130;  // as a shell reports Ctrl+C
constexpr pc::MouseCellSteps IMAGE_PIXELS{.across = vga::CELL_WIDTH, .down = vga::CELL_HEIGHT};

bool closesWindow(const SDL_Event& e) {
    return e.type == SDL_QUIT ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

uint16_t buttonBit(uint8_t button) {
    if (button == SDL_BUTTON_LEFT) return MOUSE_BUTTON_LEFT;
    if (button == SDL_BUTTON_RIGHT) return MOUSE_BUTTON_RIGHT;
    return 0;
}

// Milliseconds for SDL_WaitEventTimeout until a deadline on the steady clock, rounded up so
// that the wait never ends just before it: -1 for none.
int timeoutMillis(uint64_t deadline, uint64_t now) {
    if (deadline == pc::Host::NO_DEADLINE) return -1;
    // Tested before the subtraction below, which is unsigned and would wrap. There 1 microsecond
    // gives 1 ms and 1500 give 2; the cap keeps the result within an int, so a very long wait ends
    // early with no event.
    if (deadline <= now) return 0;
    return static_cast<int>(std::min<uint64_t>((deadline - now + 999) / 1000, 1'000'000));
}

}  // namespace

WindowHost::WindowHost() : renderer_(vga::PixelLayout::ARGB32) {}

pc::MouseCellSteps WindowHost::mouseSteps() const {
    return IMAGE_PIXELS;
}

bool WindowHost::show(const pc::Frame& frame) {
    if (window_.hidden()) return false;  // drawn when it shows again
    if (renderer_.needsRender(frame.page, frame.blinkPhase)) {
        window_.show(renderer_.image().data(), renderer_.render(frame.page, frame.blinkPhase));
    } else {
        window_.showAgain();
    }
    return true;
}

void WindowHost::pump(uint64_t deadline, pc::PcInput& input) {
    SDL_Event event;
    const uint64_t now = pc::steadyMicros();
    const int timeout = timeoutMillis(deadline, now);
    // SDL's look asks the display connection three times (X11: a poll and two reads that find
    // nothing), and a match looks some 25 times a tick. What is already in SDL's queue (pushed
    // from another thread, or by a test) is taken at once all the same.
    if (timeout == 0 && lookedInVainAt_ != NEVER && now - lookedInVainAt_ < FRESH_LOOK_MICROS &&
        !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return;
    const bool any = timeout < 0    ? SDL_WaitEvent(&event) != 0
                     : timeout == 0 ? SDL_PollEvent(&event) != 0
                                    : SDL_WaitEventTimeout(&event, timeout) != 0;
    lookedInVainAt_ = any ? NEVER : pc::steadyMicros();
    window_.checkOpen();
    if (!any) return;
    handle(event, input);
    while (SDL_PollEvent(&event)) handle(event, input);
}

void WindowHost::handle(const SDL_Event& event, pc::PcInput& input) {
    if (closesWindow(event)) {
        // SDL's Wayland driver asks to quit when the compositor has gone: that is no close.
        if (waylandConnectionLost(window_.sdl()))
            throw WindowError("the connection to the display was lost");
        throw pc::ProgramExit{0};
    }
    window_.checkOpen();
    if (gamepads_.feed(event, input)) return;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            switch (feedKeyboard(input, event)) {
                case KeyAction::TOGGLE_FULL_SCREEN:
                    window_.toggleFullScreen();
                    input.pointerLost();
                    input.repaint();
                    break;
                case KeyAction::INTERRUPT:
                    throw pc::ProgramExit{STATUS_INTERRUPTED};
                case KeyAction::NONE:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouse(event, input);
            break;
        default:
            break;
    }
}

// SdlWindow::filterEvent has already set repaint_ for the size, exposed, shown and restored
// events, but it draws nothing; repaint() passes the need for a new frame on to the input side.
void WindowHost::handleWindowEvent(const SDL_WindowEvent& event, pc::PcInput& input) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            input.pointerLost();  // the image moved under the pointer
            input.repaint();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            input.repaint();
            break;
        case SDL_WINDOWEVENT_ENTER:
            pointerOver_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            pointerOver_ = false;
            input.pointerLost();  // it may come back anywhere
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The key-ups and button-ups of what is held now go to another window.
            focused_ = false;
            input.focusLost();
            break;
        default:
            break;
    }
}

void WindowHost::holdPointer(bool held) {
    steering_ = held;
    if (!window_.canWarp()) window_.lockPointer(held);
}

void WindowHost::handleMotion(const SDL_MouseMotionEvent& event, pc::PcInput& input) {
    if (holdingNow()) {
        // By motion alone: SDL's relative motion leaves out the pointer's jumps to the middle.
        holding_ = true;
        double perX = 1, perY = 1;
        window_.imagePerWindowUnit(perX, perY);
        input.pointerMoved(event.xrel * perX, event.yrel * perY);
        if (window_.canWarp() && window_.nearEdge(event.x, event.y)) window_.warpToMiddle();
        return;
    }
    if (holding_) {
        holding_ = false;
        input.pointerLost();  // it was held away from the mouse's position
    }
    const vga::ImagePoint p = window_.imagePixelAt(event.x, event.y);
    input.pointerAt(p.x, p.y);
}

void WindowHost::handleMouse(const SDL_Event& event, pc::PcInput& input) {
    pointerOver_ = true;
    if (event.type == SDL_MOUSEMOTION) {
        handleMotion(event.motion, input);
        return;
    }
    if (!holding_) {
        const vga::ImagePoint p = window_.imagePixelAt(event.button.x, event.button.y);
        input.pointerAt(p.x, p.y);
    }
    const uint16_t bit = buttonBit(event.button.button);
    // SDL gives a finger on a touch screen as the left button too, from its touch mouse: that
    // press is a tap where the finger landed.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which == SDL_TOUCH_MOUSEID &&
        bit == MOUSE_BUTTON_LEFT) {
        const vga::ImagePoint p = window_.imagePixelAt(event.button.x, event.button.y);
        input.tap(p.x, p.y);
    }
    if (event.type == SDL_MOUSEBUTTONDOWN)
        input.buttonDown(bit);
    else
        input.buttonUp(bit);
}

void WindowHost::end(int status, const TextPage&) {
    throw pc::ProgramExit{status};
}

void WindowHost::wake() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);  // fails harmlessly while no window is there to wake
}

int runInWindow(const std::function<void(Machine&)>& program, pc::Seats* seats,
                const std::string& title) {
    try {
        WindowHost host;
        if (!title.empty()) host.window().setTitle(title);
        std::optional<pc::SeatedHost> seated;
        if (seats) seated.emplace(host, *seats);
        pc::PcMachine machine(seated ? static_cast<pc::Host&>(*seated) : host);
        return pc::runToEnd(machine, program);
    } catch (const std::exception& e) {
        std::cerr << "quorx: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "quorx: unexpected error\n";
    }
    return 1;
}

}  // namespace quorx::window
