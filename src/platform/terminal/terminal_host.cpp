#include "platform/terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/pc/pc_machine.h"
#include "platform/pc/system_clock.h"
#include "platform/terminal/colors.h"
#include "platform/terminal/dumb_terminal.h"
#include "platform/terminal/escape_codes.h"
#include "platform/terminal/linux_console.h"
#include "platform/terminal/mouse_reports.h"

namespace quorx::terminal {

namespace {

constexpr std::size_t READ_CHUNK = 4096;
constexpr std::size_t DECODE_PIECE = 256;
constexpr int FAREWELL_ROWS = 23;
constexpr int STATUS_INTERRUPTED = 130;  // as a shell reports Ctrl+C

uint64_t steadyMillis() {
    return pc::steadyMicros() / 1000;
}

}  // namespace

TerminalHost::TerminalHost(const TerminalOptions& options)
    : tty_(options.inFd, options.outFd),
      signals_(options.inFd, options.outFd),
      profile_(chooseProfile(options.environment)),
      renderer_(profile_.colors, profile_.glyphs) {}

TerminalHost::~TerminalHost() {
    leave();
}

pc::MouseCellSteps TerminalHost::mouseSteps() const {
    return TERMINAL_MOUSE_STEPS;
}

void TerminalHost::enter(pc::PcInput& input) {
    if (entered_) return;
    input_ = &input;
    takeRawMode();
    entered_ = true;
    tty_.openNonBlockingOutput();
    signals_.writeTo(tty_.outputFd());
    send(enterSequence(profile_.mouse));
    detectKittyProtocol();
    linuxConsole_ = !kittyPushed_ && readLinuxShiftState(tty_.inFd()).has_value();
    resize();
}

// The restore is prepared and the terminal marked taken before it is changed, so that a signal
// at any moment finds the terminal to give back (restoring what is not yet changed is harmless).
void TerminalHost::takeRawMode() {
    if (!tty_.saveModes())
        throw std::runtime_error(std::string("cannot read the terminal's modes: ") +
                                 std::strerror(errno));
    signals_.prepareRestore(*tty_.savedModes(), leaveSequence(kittyPushed_));
    signals_.setTaken(true);
    if (!tty_.enterRaw()) {
        const int error = errno;
        signals_.setTaken(false);
        throw std::runtime_error(std::string("cannot put the terminal in raw mode: ") +
                                 std::strerror(error));
    }
}

void TerminalHost::detectKittyProtocol() {
    send(KITTY_QUERY);
    const uint64_t deadline = pc::steadyMicros() + QUERY_TIMEOUT_MICROS;
    for (uint64_t now = pc::steadyMicros(); !attributesSeen_ && now < deadline;
         now = pc::steadyMicros())
        wait(static_cast<int64_t>(deadline - now));
    if (!kittyFlagsSeen_) return;
    send(KITTY_PUSH);
    kittyPushed_ = true;
    decoder_.setKittyActive(true);
    signals_.prepareRestore(*tty_.savedModes(), leaveSequence(true));
}

// The restore bytes and modes go first and the "taken" flag after them: a signal in between
// restores once more, which is harmless, and no moment leaves the terminal raw.
void TerminalHost::leave() {
    if (!entered_) return;
    entered_ = false;
    output_.clear();  // a frame not yet taken is of no use now; the leave sequence ends it
    tty_.writeLeaving(leaveSequence(kittyPushed_));
    tty_.restore();
    signals_.setTaken(false);
}

// After a stop: the terminal was given back (or the shell took it), so take it over again and
// repaint all of it.
void TerminalHost::reenter() {
    if (!signals_.taken()) {
        output_.clear();  // the rest of a frame cut short by the stop: the repaint replaces it
        takeRawMode();
        send(enterSequence(profile_.mouse));
        if (kittyPushed_) send(KITTY_PUSH);
    } else if (!tty_.enterRaw()) {
        throw std::runtime_error(std::string("cannot put the terminal in raw mode: ") +
                                 std::strerror(errno));
    }
    resize();
    renderer_.invalidate();
}

void TerminalHost::resize() {
    if (auto size = tty_.size()) renderer_.resize(*size);
    if (input_) {
        input_->pointerLost();  // the page may have moved on the screen
        input_->repaint();
    }
}

void TerminalHost::actOnSignals() {
    if (signals_.takeResumed()) reenter();
    if (signals_.takeResized()) resize();
}

void TerminalHost::send(std::string_view bytes) {
    output_.append(bytes);
    flushOutput();
}

bool TerminalHost::flushOutput() {
    if (output_.empty()) return true;
    // Stops come only inside waits (SignalHandlers): none between the look and the write.
    if (!signals_.taken()) return output_.empty();
    if (!output_.flush(tty_) && !ending_) hangUp();
    return output_.empty();
}

bool TerminalHost::show(const pc::Frame& frame) {
    if (!entered_ || !flushOutput()) return false;  // the terminal has not taken the last frame
    frame_.clear();
    renderer_.render(frame.page, frame.blinkPhase, frame_);
    if (!frame_.empty()) send(frame_);
    return true;
}

void TerminalHost::pump(uint64_t deadline, pc::PcInput& input) {
    input_ = &input;
    const uint64_t now = pc::steadyMicros();
    int64_t timeout = deadline <= now                     ? 0
                      : deadline == pc::Host::NO_DEADLINE ? -1
                                                          : static_cast<int64_t>(deadline - now);
    if (linuxConsole_ && (timeout < 0 || timeout > LINUX_SHIFT_POLL_MICROS))
        timeout = LINUX_SHIFT_POLL_MICROS;
    wait(timeout);
    reportShiftState();
}

// The Linux console's state has no events: it is read at every look. (The kitty protocol's
// comes as the decoder's events, in order with the keys.)
void TerminalHost::reportShiftState() {
    if (linuxConsole_) input_->shiftState(readLinuxShiftState(tty_.inFd()).value_or(0));
}

void TerminalHost::wait(int64_t timeoutMicros) {
    // Resizes and resumes come only inside the wait (SignalHandlers): one that comes after this
    // look at the flags ends the wait.
    actOnSignals();
    flushOutput();
    if (auto due = decoder_.deadline()) {
        const uint64_t now = steadyMillis();
        const auto untilDue = static_cast<int64_t>(*due > now ? *due - now : 0) * 1000;
        if (timeoutMicros < 0 || untilDue < timeoutMicros) timeoutMicros = untilDue;
    }
    if (timeoutMicros != 0 || !justLookedInVain()) {
        const WaitResult waited =
            tty_.wait(timeoutMicros, !output_.empty(), signals_.insideWaits());
        lookedInVainAt_ = waited.readable ? NEVER : pc::steadyMicros();
        if (waited.hungUp) hangUp();
        if (waited.writable) flushOutput();
        if (waited.readable) readInput();
    }
    decoder_.idle(steadyMillis(), events_);
    handleEvents();
    actOnSignals();
}

bool TerminalHost::justLookedInVain() const {
    return lookedInVainAt_ != NEVER && pc::steadyMicros() - lookedInVainAt_ < FRESH_LOOK_MICROS;
}

void TerminalHost::readInput() {
    uint8_t buffer[READ_CHUNK];
    ReadResult got = tty_.read(buffer, sizeof buffer);
    if (got.ended) hangUp();
    const uint64_t now = steadyMillis();
    // A piece at a time, so that a flood of input never needs more than a piece's events.
    for (std::size_t at = 0; at < got.count; at += DECODE_PIECE) {
        std::size_t length = std::min(DECODE_PIECE, got.count - at);
        decoder_.feed(std::span<const uint8_t>(buffer + at, length), now, events_);
        handleEvents();
    }
}

void TerminalHost::handleEvents() {
    // Handling may end the program or suspend it, so the list is set aside first; both lists
    // keep their room for the next time.
    handling_.swap(events_);
    events_.clear();
    for (const InputEvent& e : handling_) handle(e);
    handling_.clear();
}

void TerminalHost::handle(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KEY:
            if (input_) input_->typedKey(event.key);
            break;
        case Kind::MOUSE:
            if (input_) feedMouseReport(event.mouse, *input_);
            break;
        case Kind::SHIFT_STATE:
            if (input_) input_->shiftState(event.shiftState);
            break;
        case Kind::KITTY_FLAGS:
            kittyFlagsSeen_ = true;
            break;
        case Kind::DEVICE_ATTRIBUTES:
            attributesSeen_ = true;
            break;
        case Kind::INTERRUPT:
            finish(STATUS_INTERRUPTED, nullptr);
        case Kind::SUSPEND:
            SignalHandlers::suspend();
            break;
    }
}

void TerminalHost::end(int status, const TextPage& page) {
    finish(status, &page);
}

void TerminalHost::finish(int status, const TextPage* page) {
    ending_ = true;
    const bool wasEntered = entered_;
    leave();
    if (status == 0 && wasEntered && page) {
        std::string rows = renderer_.plainRows(*page, FAREWELL_ROWS);
        if (!rows.empty() && rows.back() != '\n') rows += "\n";
        tty_.writeLeaving(rows);
    }
    throw pc::ProgramExit{status};
}

int runOnTerminal(const TerminalOptions& options, const std::function<void(Machine&)>& program) {
    Tty check(options.inFd, options.outFd);
    Tty errors(options.inFd, options.errFd);
    if (!check.isTerminal()) {
        errors.writeLeaving("quorx: standard input and output must be a terminal\n");
        return 1;
    }
    if (isDumbTerminal(options.environment.term)) {
        errors.writeLeaving(DUMB_TERMINAL_MESSAGE);
        return 1;
    }
    TerminalHost host(options);
    host.setWakeFd(options.wakeFd);
    std::optional<pc::SeatedHost> seated;
    if (options.seats) seated.emplace(host, *options.seats);
    pc::PcMachine machine(seated ? static_cast<pc::Host&>(*seated) : host);
    try {
        host.enter(machine.input());
        return pc::runToEnd(machine, program);
    } catch (const pc::ProgramExit& exit) {
        return exit.status;  // ended while the terminal was being taken
    } catch (const std::exception& e) {
        host.leave();
        errors.writeLeaving(std::string("quorx: ") + e.what() + "\n");
    } catch (...) {
        host.leave();
        errors.writeLeaving("quorx: unexpected error\n");
    }
    return 1;
}

int runInTerminal(const std::function<void(Machine&)>& program, pc::Seats* seats, int wakeFd) {
    TerminalOptions options;
    options.environment = readEnvironment();
    options.seats = seats;
    options.wakeFd = wakeFd;
    return runOnTerminal(options, program);
}

}  // namespace quorx::terminal
