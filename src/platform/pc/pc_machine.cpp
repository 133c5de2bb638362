#include "platform/pc/pc_machine.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/pc/blink.h"

namespace quorx::pc {
namespace {

// Eight bytes at a time (four cells): this runs whenever the page changed, so at every step.
bool anyBlinks(const TextPage& page) {
    static_assert(PAGE_BYTES % 8 == 0);
    // The blink bits of four cells (character, attribute) in a word read from memory.
    constexpr uint64_t BLINK_BITS = std::endian::native == std::endian::little
                                        ? 0x8000'8000'8000'8000ULL
                                        : 0x0080'0080'0080'0080ULL;
    const uint8_t* bytes = page.bytes().data();
    for (std::size_t at = 0; at < PAGE_BYTES; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        if (word & BLINK_BITS) return true;
    }
    return false;
}

}  // namespace

PcMachine::PcMachine(Host& host) : host_(host), input_(host.mouseSteps()) {}

void PcMachine::present() {
    const uint64_t now = host_.steadyMicros();
    const bool changed = !shownOnce_ || color_.version() != shownVersion_;
    if (color_.version() != blinksVersion_) {
        blinks_ = anyBlinks(color_);
        blinksVersion_ = color_.version();
    }
    const int phase = blinkPhase(now);
    repaintPending_ |= input_.takeRepaint();
    if (!changed && !repaintPending_ && !(blinks_ && phase != shownPhase_)) return;
    if (!host_.show(Frame{color_, phase, now})) return;  // offered again next read
    shownOnce_ = true;
    shownVersion_ = color_.version();
    shownPhase_ = phase;
    repaintPending_ = false;
}

void PcMachine::refresh() {
    present();
    const uint64_t before = input_.events();
    host_.pump(0, input_);
    if (input_.events() == before) return;
    idle_.onNews();
    present();  // what the events asked for (a repaint after a resize) shows at once
}

unsigned PcMachine::unread() {
    unsigned bits = 0;
    if (input_.keyboard().hasKey()) bits |= readBit(Read::KEYS);
    if (input_.currentShiftState() != lastShift_) bits |= readBit(Read::SHIFT);
    if (input_.mouseEvents() != mouseEventsRead_) bits |= readBit(Read::MOUSE);
    if (currentTicks() != lastTicks_) bits |= readBit(Read::CLOCK);
    return bits;
}

uint64_t PcMachine::waitDeadline() {
    const uint64_t now = host_.steadyMicros();
    uint64_t wait = LONGEST_IDLE_WAIT_MICROS;
    if (idle_.inLoop(Read::CLOCK)) wait = std::min(wait, microsToNextTick(host_.timeOfDayMicros()));
    if (blinks_) wait = std::min(wait, microsUntilBlinkTurns(now));
    return now + wait;
}

void PcMachine::idleWait() {
    if (!idle_.mayWait(unread())) return;
    idle_.onWaited();
    const uint64_t deadline = waitDeadline();
    const uint64_t before = input_.events();
    host_.pump(deadline, input_);
    if (input_.events() != before) idle_.onNews();
    present();  // a blink turn, or a repaint the wait brought
}

// Counts a read. A press that came while the program was not reading the mouse (the title,
// a page, a capture, a growing window) is forgotten, so that no click acts later in another
// screen; a quick click between two reads of a loop that reads the mouse still counts once.
void PcMachine::counted(Read kind, bool news) {
    idle_.onRead(kind, news);
    if (!idle_.inLoop(Read::MOUSE)) input_.mouse().forgetPresses();
}

void PcMachine::mouseSteering(bool steering) {
    if (steering == holding_) return;
    holding_ = steering;
    host_.holdPointer(steering);
}

KeyCode PcMachine::takeKey() {
    refresh();
    const bool news = input_.keyboard().hasKey();
    counted(Read::KEYS, news);
    if (!news) idleWait();
    return input_.keyboard().takeKey();
}

uint8_t PcMachine::shiftState() {
    refresh();
    const bool news = input_.currentShiftState() != lastShift_;
    counted(Read::SHIFT, news);
    if (!news) idleWait();
    lastShift_ = input_.currentShiftState();
    return lastShift_;
}

uint32_t PcMachine::clockTicks() {
    refresh();
    uint32_t ticks = currentTicks();  // the time of day read once, or once more after a wait
    const bool news = ticks != lastTicks_;
    counted(Read::CLOCK, news);
    if (!news) {
        idleWait();  // to the next tick edge at most
        ticks = currentTicks();
        // The tick it waited for is news: the reads after it start their count again, or
        // each would wait out a tick of its own.
        if (ticks != lastTicks_) idle_.onNews();
    }
    lastTicks_ = ticks;
    return lastTicks_;
}

void PcMachine::seedRandom(float seed) {
    uint32_t bits = 0;  // the seed's bits (std::bit_cast is not in every library yet)
    std::memcpy(&bits, &seed, sizeof bits);
    random_.reseed(bits);
}

void PcMachine::mouseInterrupt(const RegisterRecord& in, RegisterRecord& out) {
    refresh();  // motion from before a new position must not move it
    if (in.ax == MOUSE_FUNCTION_READ) {
        const bool news = input_.mouseEvents() != mouseEventsRead_;
        counted(Read::MOUSE, news);
        if (!news) idleWait();
        mouseEventsRead_ = input_.mouseEvents();
    }
    input_.mouse().interrupt(in, out);
}

uint16_t PcMachine::buttonsNow() {
    RegisterRecord out;
    input_.mouse().interrupt(RegisterRecord{.ax = MOUSE_FUNCTION_READ}, out);
    return out.bx;
}

// The farewell stays until a key or a click that comes after it is shown.
void PcMachine::farewell() {
    refresh();
    while (!input_.keyboard().takeKey().empty()) {
    }
    uint16_t before = buttonsNow();
    for (;;) {
        const uint64_t deadline =
            blinks_ ? host_.steadyMicros() + microsUntilBlinkTurns(host_.steadyMicros())
                    : Host::NO_DEADLINE;
        host_.pump(deadline, input_);
        present();
        const uint16_t buttons = buttonsNow();
        if (input_.keyboard().hasKey() || (buttons & ~before)) return;
        before = buttons;
    }
}

void PcMachine::endProgram(int status) {
    present();
    if (status == 0 && host_.holdsFarewell()) farewell();
    host_.end(status, color_);
    std::abort();  // a host's end never returns
}

int runToEnd(PcMachine& machine, const std::function<void(Machine&)>& program) {
    int status = 0;
    try {
        program(machine);
        machine.endProgram(0);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    return status;
}

}  // namespace quorx::pc
