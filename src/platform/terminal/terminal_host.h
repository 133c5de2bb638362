#pragma once
// The terminal host: a POSIX terminal under the PC machine. It keeps what is the terminal's own
// (raw mode, the alternate screen, the keyboard protocol, decoding the input, the cell renderer
// and its output queue, signals) and gives the machine its events, shows the pages it is given
// and waits on the terminal's descriptors; the machine decides when.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/pc/host.h"
#include "platform/pc/seated_host.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/output_queue.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_profile.h"
#include "platform/terminal/tty.h"

namespace quorx::terminal {

// Where the program runs: the descriptors and the environment values it reads.
struct TerminalOptions {
    int inFd = 0;
    int outFd = 1;
    int errFd = 2;
    TerminalEnvironment environment;
    // Seats beside the terminal (network play), and the descriptor that wakes the terminal's
    // wait when they have input; none by default.
    pc::Seats* seats = nullptr;
    int wakeFd = -1;
};

class TerminalHost : public pc::Host {
  public:
    // How long to wait for the terminal's answer to the keyboard-protocol query.
    static constexpr uint64_t QUERY_TIMEOUT_MICROS = 200'000;
    // On the Linux console the shift state comes from asking, not as input: asked this often.
    static constexpr int64_t LINUX_SHIFT_POLL_MICROS = 10'000;

    explicit TerminalHost(const TerminalOptions& options);
    ~TerminalHost() override;

    // Raw mode, the alternate screen, the mouse, the keyboard protocol if the terminal has it;
    // the input from then on goes to `input`. Throws std::runtime_error if the terminal cannot
    // be put in raw mode.
    void enter(pc::PcInput& input);
    // Everything back in reverse order; does nothing if not entered.
    void leave();
    bool kittyActive() const { return kittyPushed_; }
    // Another thread's way to end the host's wait: a descriptor (an eventfd) it writes to.
    void setWakeFd(int fd) { tty_.setWakeFd(fd); }

    pc::MouseCellSteps mouseSteps() const override;
    void pump(uint64_t deadline, pc::PcInput& input) override;
    // Sends a frame of what changed; none while the terminal has not taken the last one.
    bool show(const pc::Frame& frame) override;
    // Gives the terminal back; for status 0 leaves the first 23 rows of the page on the normal
    // screen with the cursor below them. Then throws ProgramExit.
    [[noreturn]] void end(int status, const TextPage& page) override;

  private:
    // Acts on signals, sends what output it can, then waits up to timeoutMicros (negative: no
    // limit) for input or room for output, and decodes the input.
    void wait(int64_t timeoutMicros);
    bool justLookedInVain() const;
    void readInput();
    void handleEvents();
    void handle(const InputEvent& event);
    void reportShiftState();
    void actOnSignals();
    void reenter();
    void resize();
    void detectKittyProtocol();
    void takeRawMode();
    // Queues bytes for the terminal and sends what it takes now.
    void send(std::string_view bytes);
    // Sends queued output the terminal takes now; true when nothing is left.
    bool flushOutput();
    [[noreturn]] void finish(int status, const TextPage* page);
    [[noreturn]] void hangUp() { finish(129, nullptr); }

    Tty tty_;
    SignalHandlers signals_;
    InputDecoder decoder_;
    TerminalProfile profile_;
    Renderer renderer_;
    OutputQueue output_;
    pc::PcInput* input_ = nullptr;
    std::string frame_;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> handling_;
    bool entered_ = false;
    bool ending_ = false;
    bool kittyPushed_ = false;
    bool linuxConsole_ = false;
    bool kittyFlagsSeen_ = false;
    bool attributesSeen_ = false;
    static constexpr uint64_t NEVER = UINT64_MAX;
    uint64_t lookedInVainAt_ = NEVER;  // steady clock: when a look found no input
};

// Runs the program on a terminal given by descriptors; returns the exit status. Standard
// input and output that are not a terminal get one line on the error descriptor and status 1.
int runOnTerminal(const TerminalOptions& options, const std::function<void(Machine&)>& program);

// Checks that standard input and output are a terminal, takes the terminal over, runs the
// program on it and gives the terminal back however the program ends. Returns the exit status.
int runInTerminal(const std::function<void(Machine&)>& program, pc::Seats* seats = nullptr,
                  int wakeFd = -1);

}  // namespace quorx::terminal
