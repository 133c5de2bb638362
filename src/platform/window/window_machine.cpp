#include "platform/window/window_machine.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <iostream>

#include "platform/blink.h"
#include "platform/pc_clock.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/window_clock.h"

namespace quorx::window {

namespace {

constexpr int STATUS_INTERRUPTED = 130;  // as a shell reports Ctrl+C

bool closesWindow(const SDL_Event& e) {
    return e.type == SDL_QUIT ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// What ends the farewell: a key going down, a click, or closing the window.
bool endsFarewell(const SDL_Event& e) {
    return closesWindow(e) || (e.type == SDL_KEYDOWN && e.key.repeat == 0) ||
           e.type == SDL_MOUSEBUTTONDOWN;
}

uint16_t buttonBit(uint8_t button) {
    if (button == SDL_BUTTON_LEFT) return pixels::PcMouse::BUTTON_LEFT;
    if (button == SDL_BUTTON_RIGHT) return pixels::PcMouse::BUTTON_RIGHT;
    return 0;
}

int millisUntil(uint64_t micros) {
    return static_cast<int>((micros + 999) / 1000);
}

}  // namespace

WindowMachine::WindowMachine() : renderer_(pixels::PixelLayout::ARGB32) {}

bool WindowMachine::present() {
    if (window_.hidden()) return false;  // drawn when it shows again
    const int phase = blinkPhase(steadyMicros());
    if (renderer_.needsRender(color_, phase)) {
        const pixels::PixelRect changed = renderer_.render(color_, phase);
        window_.show(renderer_.image().data(), changed);
    } else if (repaint_) {
        window_.showAgain();
    } else {
        return false;
    }
    repaint_ = false;
    return true;
}

bool WindowMachine::pump(int timeoutMs) {
    SDL_Event event;
    const bool any =
        timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) != 0 : SDL_PollEvent(&event) != 0;
    if (!any) return false;
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
    return true;
}

void WindowMachine::handle(const SDL_Event& event) {
    if (closesWindow(event)) throw WindowExit{0};
    window_.checkOpen();
    switch (event.type) {
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            switch (feedKeyboard(keyboard_, event)) {
                case KeyAction::TOGGLE_FULL_SCREEN:
                    window_.toggleFullScreen();
                    mouse_.forgetPointer();
                    repaint_ = true;
                    break;
                case KeyAction::INTERRUPT:
                    throw WindowExit{STATUS_INTERRUPTED};
                case KeyAction::NONE:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouse(event);
            break;
        default:
            break;
    }
}

void WindowMachine::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            mouse_.forgetPointer();  // the image moved under the pointer
            repaint_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            repaint_ = true;
            break;
        case SDL_WINDOWEVENT_ENTER:
            pointerOver_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            pointerOver_ = false;
            mouse_.forgetPointer();  // it may come back anywhere
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The key-ups and button-ups of what is held now go to another window.
            focused_ = false;
            keyboard_.releaseAll();
            mouse_.releaseAll();
            break;
        default:
            break;
    }
}

namespace {

bool recent(uint32_t ticks, uint32_t now, uint32_t within) {
    return ticks < TICKS_PER_DAY && (now + TICKS_PER_DAY - ticks) % TICKS_PER_DAY <= within;
}

}  // namespace

bool WindowMachine::playing() const {
    const uint32_t now = ticksOfDay(localMicrosSinceMidnight());
    return focused_ && pointerOver_ && recent(lastTicks_, now, CLOCK_LOOP_TICKS) &&
           recent(mouseReadTicks_, now, CLOCK_LOOP_TICKS);
}

void WindowMachine::handleMotion(const SDL_MouseMotionEvent& event) {
    if (playing()) {
        // By motion alone: SDL's relative motion leaves out the pointer's jumps to the middle.
        holding_ = true;
        double perX = 1, perY = 1;
        window_.imagePerWindowUnit(perX, perY);
        carryX_ += event.xrel * perX;
        carryY_ += event.yrel * perY;
        const auto dx = static_cast<int>(carryX_), dy = static_cast<int>(carryY_);
        carryX_ -= dx;
        carryY_ -= dy;
        mouse_.pointerMoved(dx, dy);
        if (window_.nearEdge(event.x, event.y)) window_.warpToMiddle();
        return;
    }
    if (holding_) {
        holding_ = false;
        mouse_.forgetPointer();  // it was held away from the mouse's position
    }
    mouse_.pointerAt(window_.imagePixelAt(event.x, event.y));
}

void WindowMachine::handleMouse(const SDL_Event& event) {
    ++mouseEvents_;
    pointerOver_ = true;
    if (event.type == SDL_MOUSEMOTION) {
        handleMotion(event.motion);
        return;
    }
    if (!holding_) mouse_.pointerAt(window_.imagePixelAt(event.button.x, event.button.y));
    const uint16_t bit = buttonBit(event.button.button);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        mouse_.press(bit);
    else
        mouse_.release(bit);
}

// Nothing but an event, the clock or a blink turn can give a read something new, and an event
// ends the wait at once: so the wait lasts until the next tick of the PC's clock (or blink turn),
// and a loop that polls an idle keyboard wakes some 18 times a second, not hundreds. But a loop
// that reads the clock as well (a match, waiting out its tick among polls of the keys) must see
// each tick as it comes: once a tick has begun that such a loop has not read yet, reads do not
// wait until it has.
int WindowMachine::idleWaitMs() const {
    const uint64_t now = localMicrosSinceMidnight();
    if (lastTicks_ < TICKS_PER_DAY) {  // the clock has been read
        const uint32_t unseen = (ticksOfDay(now) + TICKS_PER_DAY - lastTicks_) % TICKS_PER_DAY;
        if (unseen >= 1 && unseen <= CLOCK_LOOP_TICKS) return 0;
    }
    uint64_t wait = microsToNextTick(now);
    if (auto blink = renderer_.microsUntilBlinkRedraw(steadyMicros()))
        wait = std::min(wait, *blink);
    return std::clamp(millisUntil(wait), 1, MAX_IDLE_WAIT_MS);
}

void WindowMachine::idleWait() {
    pump(idleWaitMs());
}

// A read that has something to give gives it at once; one that has not waits, and the wait
// takes every event that has come, so it needs no look at the events of its own first.
KeyCode WindowMachine::takeKey() {
    clockReadsInARow_ = 0;
    present();
    if (!keyboard_.hasKey()) idleWait();
    return keyboard_.takeKey();
}

uint8_t WindowMachine::shiftState() {
    clockReadsInARow_ = 0;
    present();
    if (keyboard_.shiftState() == lastShift_) idleWait();
    lastShift_ = keyboard_.shiftState();
    return lastShift_;
}

// A read of the clock right after other work (a step drawn, a key read) gets the time at once,
// and so does the one after it (the program's waits read the clock twice a pass: for midnight,
// then for the time gone). Reads on and on with nothing between them are a wait going on: they
// wait for the next tick (or an event).
uint32_t WindowMachine::clockTicks() {
    present();
    if (color_.version() != versionAtClockRead_) clockReadsInARow_ = 0;
    const bool waiting = clockReadsInARow_ >= CLOCK_READS_AT_ONCE;
    uint64_t now = localMicrosSinceMidnight();
    if (waiting && ticksOfDay(now) == lastTicks_) {
        idleWait();
        now = localMicrosSinceMidnight();
    } else {
        pump(0);  // a loop that reads only the clock still takes the keys and the close
    }
    lastTicks_ = ticksOfDay(now);
    ++clockReadsInARow_;
    versionAtClockRead_ = color_.version();
    return lastTicks_;
}

void WindowMachine::seedRandom(float seed) {
    random_.reseed(std::bit_cast<uint32_t>(seed));
}

void WindowMachine::mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) {
    clockReadsInARow_ = 0;
    present();
    if (in.ax == MOUSE_FUNCTION_READ) {
        if (mouseEvents_ == mouseEventsRead_) idleWait();
    } else {
        pump(0);  // motion from before a new position must not move it
    }
    mouseEventsRead_ = mouseEvents_;
    if (in.ax == 3) mouseReadTicks_ = ticksOfDay(localMicrosSinceMidnight());
    mouse_.interrupt(in, out);
    const auto warp = mouse_.takeWarp();
    // The system pointer follows the new position, so that it goes on moving the mouse the same
    // way; a held pointer moves it by its motion alone and stays where it is, and away from the
    // window the pointer cannot follow.
    if (!warp || holding_) return;
    if (pointerOver_)
        window_.warpPointer(*warp);
    else
        mouse_.forgetPointer();
}

void WindowMachine::endProgram(int status) {
    if (status == 0) farewell();
    throw WindowExit{status};
}

void WindowMachine::farewell() {
    present();
    // A key or click from before the farewell showed does not answer it; closing still ends.
    const uint32_t shownAt = SDL_GetTicks();
    for (;;) {
        const auto blink = renderer_.microsUntilBlinkRedraw(steadyMicros());
        SDL_Event event;
        const bool got = blink ? SDL_WaitEventTimeout(&event, millisUntil(*blink)) != 0
                               : SDL_WaitEvent(&event) != 0;
        window_.checkOpen();
        if (got && endsFarewell(event) &&
            (closesWindow(event) || SDL_TICKS_PASSED(event.common.timestamp, shownAt)))
            throw WindowExit{0};
        if (got && event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window);
        present();
    }
}

int runInWindow(const std::function<void(Machine&)>& program) {
    try {
        WindowMachine machine;
        try {
            program(machine);
            machine.endProgram(0);
        } catch (const WindowExit& exit) {
            return exit.status;
        }
    } catch (const std::exception& e) {
        std::cerr << "quorx: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "quorx: unexpected error\n";
    }
    return 1;
}

}  // namespace quorx::window
