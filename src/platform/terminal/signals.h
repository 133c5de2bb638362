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
    // Installs the handlers and holds back stops, resumes and resizes (SIGTSTP, SIGCONT,
    // SIGWINCH) outside the waits: a flag looked at just before a wait cannot be set in between
    // without ending it, and a stop never falls in the middle of a frame (it would give the
    // terminal back and, once resumed, write the rest of the frame onto the normal screen).
    // The previous dispositions and mask come back with the destructor.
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

    // The signal mask for a wait (ppoll's): the one from before, which lets in what is held
    // back.
    const sigset_t& insideWaits() const { return outside_; }

    // What Ctrl+Z does: gives the terminal back and stops, as SIGTSTP, at the next wait.
    static void suspend();

  private:
    sigset_t outside_;
};

}  // namespace quorx::terminal
