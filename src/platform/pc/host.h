#pragma once
// What differs between the front ends, and nothing more: the seam under the one PC machine
// (pc_machine.h). A host hands the machine its events in the order they came, shows the page,
// tells the time, waits until an event or a deadline, and ends the program. The terminal, the
// SDL window and the browser page are hosts, and so is the scripted host of the tests.
#include <cstdint>

#include "platform/pc/dos_mouse.h"
#include "platform/pc/pc_input.h"
#include "platform/pc/system_clock.h"
#include "platform/text_page.h"

namespace quorx::pc {

// A page to show, and how it stands.
struct Frame {
    const TextPage& page;
    int blinkPhase;         // 0: blinking characters show; 1: they show as blank (blink.h)
    uint64_t steadyMicros;  // when, on the steady clock
};

class Host {
  public:
    // A wait with no deadline of its own: until an event comes.
    static constexpr uint64_t NO_DEADLINE = UINT64_MAX;
    // A look for events without waiting, this soon after one that found none, is left out: a
    // step of a match reads the keyboard, the mouse and the clock several times, and asking
    // the terminal or the window system each time cost system calls each. Events wait at most
    // this long more.
    static constexpr uint64_t FRESH_LOOK_MICROS = 1'000;

    virtual ~Host() = default;

    // How many of the host's pointer steps make a text cell, across and down: a terminal
    // reports cells, a pixel host image pixels.
    virtual MouseCellSteps mouseSteps() const = 0;

    // The local time of day, in microseconds since midnight, and a steady clock in microseconds:
    // the C++ library's (system_clock.h), unless the host has clocks of its own.
    virtual uint64_t timeOfDayMicros() { return localMicrosSinceMidnight(); }
    virtual uint64_t steadyMicros() { return pc::steadyMicros(); }

    // Waits until an event comes or the steady clock reaches `deadline` (a deadline now or past:
    // no wait), then gives every event that has come to `input`, in order. A host may come back
    // sooner with nothing (its output drained, a signal): the machine asks again if it must.
    virtual void pump(uint64_t deadline, PcInput& input) = 0;

    // Shows the page. False when it cannot be shown now (a terminal still taking the last
    // frame): the machine offers it again at its next read.
    virtual bool show(const Frame& frame) = 0;

    // The program is over with `status`, and `page` is the last page, already shown. Never
    // returns (throws ProgramExit, or leaves the runtime).
    [[noreturn]] virtual void end(int status, const TextPage& page) = 0;

    // Whether the farewell (status 0) stays shown until a key or a click, as on a screen that
    // the program leaves behind (a window), rather than ending at once (a terminal keeps it on
    // its normal screen; a page keeps it in the page).
    virtual bool holdsFarewell() const { return false; }

    // Player 1 steers by the mouse (Machine::mouseSteering): a host that can hold the pointer
    // should then give its motion alone (pointerMoved), so that steering never comes to an
    // edge; false again when that ends. Menus never hold it.
    virtual void holdPointer(bool /*held*/) {}

    // A match with two players runs (Machine::playerTwoInMatch): a host with seats lets the
    // player's seat steer player 2 while it does.
    virtual void playerTwoInMatch(bool /*playing*/) {}
};

// Thrown by a host's end(); whoever runs the program on the host catches it.
struct ProgramExit {
    int status;
};

}  // namespace quorx::pc
