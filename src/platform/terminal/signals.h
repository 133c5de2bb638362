#pragma once
// Signal handling for the terminal: every way the process can be ended, stopped or resized
// gives the terminal back first: INT, TERM, HUP and QUIT end it with 128 + the signal, every
// other signal whose default ends a process ends it as that default would. One set of handlers
// is installed at a time.
#include <signal.h>
#include <termios.h>

#include <string_view>

namespace quorx::terminal {

class SignalHandlers {
  public:
    // Installs the handlers; the previous dispositions come back with the destructor.
    SignalHandlers(int inFd, int outFd);
    ~SignalHandlers();
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

    // What a handler does to give the terminal back: write `reset`, then set `modes`.
    // Prepared in advance, since a handler may only make async-signal-safe calls.
    void prepareRestore(const termios& modes, std::string_view reset);
    // The descriptor the reset goes to from now on (one of the terminal's own, without
    // blocking, where there is one).
    void writeTo(int outFd);
    // Whether the terminal is taken over now (a handler restores it only then).
    void setTaken(bool taken);
    bool taken() const;

    // Set by SIGWINCH and SIGCONT; each is cleared by taking it.
    bool takeResized();
    bool takeResumed();

    // What Ctrl+Z does: gives the terminal back and stops, as SIGTSTP.
    static void suspend();
};

// Holds back resizes and resumes (SIGWINCH, SIGCONT) while alive, so that their flags can be
// looked at and then waited on without one coming in between; the wait lets them in with
// `outside()`, the mask from before.
class ResizesHeld {
  public:
    ResizesHeld();
    ~ResizesHeld();
    ResizesHeld(const ResizesHeld&) = delete;
    ResizesHeld& operator=(const ResizesHeld&) = delete;
    const sigset_t& outside() const { return old_; }

  private:
    sigset_t old_;
};

// Holds back a stop (SIGTSTP) while alive. A stop in the middle of a frame would give the
// terminal back and then, once resumed, write the rest of the frame onto the normal screen.
class StopsHeld {
  public:
    StopsHeld();
    ~StopsHeld();
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

  private:
    sigset_t old_;
};

}  // namespace quorx::terminal
