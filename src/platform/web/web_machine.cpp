/*
 * Answers the program's polling reads one at a time. A key, shift, clock or mouse read first calls
 * refresh, which draws the page and then takes the queued events, and reports the outcome to
 * somethingNew or nothingNew. After enough empty reads in a row, nothingNew blocks inside the page
 * and then takes the events that arrived. Each read fetches its result last, so an event that
 * ended the wait already shows in the value returned.
 */
#include "platform/web/web_machine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pc/blink.h"
#include "platform/pc_clock.h"

namespace quorx::web {

WebMachine::WebMachine(PageSide& page) : page_(page) {}

bool WebMachine::present() {
    const int phase = blinkPhase(page_.steadyMicros());
    if (!renderer_.needsRender(color_, phase)) return false;
    const vga::PixelRect changed = renderer_.render(color_, phase);
    // A render that altered no pixel is not sent to the page and does not count as news.
    if (changed.empty()) return false;
    page_.show(reinterpret_cast<const uint8_t*>(renderer_.image().data()), changed, currentTicks());
    return true;
}

bool WebMachine::pump() {
    bool any = false;
    for (PageEvent event; page_.takeEvent(event);) {
        handle(event);
        any = true;
    }
    return any;
}

void WebMachine::handle(const PageEvent& event) {
    using Kind = PageEvent::Kind;
    const auto key = static_cast<pc::PcKey>(event.code);
    switch (event.kind) {
        case Kind::KEY_DOWN:
            // A lock key's own event may carry the lock state before or after it turned.
            if (key != pc::PC_CAPS_LOCK && key != pc::PC_NUM_LOCK)
                keyboard_.setLocks(event.capsLock, event.numLock);
            keyboard_.keyDown(key, event.repeat, event.character);
            break;
        case Kind::KEY_UP:
            keyboard_.keyUp(key);
            break;
        case Kind::MOTION:
            handleMotion(event.dx, event.dy);
            break;
        case Kind::BUTTON_DOWN:
            mouse_.press(static_cast<uint16_t>(event.buttons));
            // This count rises for each click, release or whole-pixel move, so that a mouse read
            // can notice events which some other read took from the queue.
            ++mouseEvents_;
            break;
        case Kind::BUTTON_UP:
            mouse_.release(static_cast<uint16_t>(event.buttons));
            ++mouseEvents_;
            break;
        case Kind::RELEASE_ALL:
            keyboard_.releaseAll();
            mouse_.releaseAll();
            ++mouseEvents_;
            break;
        case Kind::NONE:
            break;
    }
}

void WebMachine::handleMotion(double dx, double dy) {
    motionX_ += dx;
    motionY_ += dy;
    // The cast cuts towards zero, so the remainder keeps its sign. Two moves of 0.6 give 0 with
    // 0.6 kept, then 1 with 0.2 kept; two of -0.6 end at -1 with -0.2 kept.
    const auto wholeX = static_cast<int>(motionX_);
    const auto wholeY = static_cast<int>(motionY_);
    motionX_ -= wholeX;
    motionY_ -= wholeY;
    if (wholeX == 0 && wholeY == 0) return;
    mouse_.pointerMoved(wholeX, wholeY);
    ++mouseEvents_;
}

uint32_t WebMachine::currentTicks() {
    return ticksOfDay(page_.timeOfDayMicros());
}

void WebMachine::somethingNew() {
    emptyReads_ = 0;
    clockReadWhileIdle_ = false;
}

bool WebMachine::nothingNew() {
    // The first seven empty reads return at once and the eighth waits.
    if (++emptyReads_ < IDLE_READS) return false;
    idleWait();
    pump();
    return true;
}

// Nothing has happened for a while: the next thing that can happen is an event, the clock's
// next tick (if the program is watching the clock) or the blink turning.
void WebMachine::idleWait() {
    int64_t timeout = PageSide::UNTIL_EVENT;
    if (clockReadWhileIdle_)
        timeout = static_cast<int64_t>(microsToNextTick(page_.timeOfDayMicros()));
    if (auto blink = renderer_.microsUntilBlinkRedraw(page_.steadyMicros())) {
        const auto untilBlink = static_cast<int64_t>(*blink);
        // UNTIL_EVENT is a marker and not a length of time, so it must not enter the minimum. With
        // a tick due in 20000 microseconds and a blink in 5000, the wait is 5000.
        timeout = timeout == PageSide::UNTIL_EVENT ? untilBlink : std::min(timeout, untilBlink);
    }
    page_.wait(timeout);
    somethingNew();
}

bool WebMachine::refresh() {
    // Both calls are made before the results are joined; written as one || expression, a drawn
    // page would leave the events in the queue.
    const bool shown = present();
    const bool events = pump();
    return shown || events;
}

KeyCode WebMachine::takeKey() {
    if (refresh() || keyboard_.hasKey())
        somethingNew();
    else
        nothingNew();
    return keyboard_.takeKey();
}

uint8_t WebMachine::shiftState() {
    const bool changed = refresh();
    // The comparison catches a shift key whose event was taken by an earlier read of another kind.
    if (changed || keyboard_.shiftState() != lastShift_)
        somethingNew();
    else
        nothingNew();
    lastShift_ = keyboard_.shiftState();
    return lastShift_;
}

uint32_t WebMachine::clockTicks() {
    const bool changed = refresh();
    if (changed || currentTicks() != lastTicks_) {
        somethingNew();
    } else {
        // Set before nothingNew, which may go straight into idleWait, where the flag limits the
        // wait to the next tick.
        clockReadWhileIdle_ = true;
        nothingNew();
    }
    lastTicks_ = currentTicks();
    return lastTicks_;
}

void WebMachine::seedRandom(float seed) {
    uint32_t bits = 0;
    // Copies the float's bits instead of converting its value: 0.25 and 0.5 would both convert to
    // 0, but their bits differ.
    std::memcpy(&bits, &seed, sizeof bits);
    random_.reseed(bits);
}

void WebMachine::mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) {
    if (in.ax == MOUSE_FUNCTION_READ) {
        const bool changed = refresh();
        if (changed || mouseEvents_ != mouseEventsRead_)
            somethingNew();
        else
            nothingNew();
        // Stored after nothingNew, so that events taken at the end of a wait count as read too.
        mouseEventsRead_ = mouseEvents_;
    }
    mouse_.interrupt(in, out);
    // The page moves the position by the pointer's relative motion, so a warp has nothing to
    // move.
    mouse_.takeWarp();
}

void WebMachine::endProgram(int status) {
    present();
    page_.end(status);
    std::abort();  // a page's end never returns
}

void runOnPage(PageSide& page, const std::function<void(Machine&)>& program) {
    WebMachine machine(page);
    program(machine);
    machine.endProgram(0);
}

}  // namespace quorx::web
