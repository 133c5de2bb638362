#include "platform/terminal/signals.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/terminal/bounded_write.h"

namespace quorx::terminal {

namespace {

constexpr std::size_t RESET_CAPACITY = 256;
// Ended with 128 + the signal, as a shell reports them: the ways a user or a session ends the
// game. Always caught.
constexpr std::array<int, 4> ENDING = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Faults: the terminal back, then the signal's own end (a core where it makes one). Always
// caught.
constexpr std::array<int, 7> CRASHES = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// Every other signal whose default ends the process, with the real-time ones (from SIGRTMIN,
// past those the C library keeps for itself): ended as the default would, the terminal given
// back first. Only where the default is still in place: one that was ignored when the game
// started (nohup, a parent's choice) stays ignored, and a handler of someone else's (a
// profiler's SIGPROF) stays.
constexpr int DEFAULT_ENDS[] = {
    SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO, SIGPIPE,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

constexpr std::array<int, 3> HELD_OUTSIDE_WAITS = {SIGTSTP, SIGCONT, SIGWINCH};

// What the handlers work on. A handler cannot be handed an object, so this is the one piece of
// state reachable from outside the program's records; only SignalHandlers writes it, with the
// signals blocked.
struct HandlerState {
    int inFd = -1;
    int outFd = -1;
    termios modes{};
    char reset[RESET_CAPACITY] = {};
    std::size_t resetLength = 0;
    volatile sig_atomic_t haveModes = 0;
    std::atomic<bool> taken = false;  // lock-free, so safe in a handler
    std::atomic<bool> resized = false;
    std::atomic<bool> resumed = false;
    // The dispositions from before, by signal number, for those that were changed.
    std::array<struct sigaction, NSIG> previous{};
    std::array<bool, NSIG> installed{};
};
HandlerState handlerState;

// Gives the terminal back within a short time: a terminal that has stopped reading must not hold
// the end, nor every signal after this one (all are blocked while a handler runs).
void giveBack() {
    HandlerState& s = handlerState;
    if (!s.taken.exchange(false)) return;
    writeBounded(s.outFd, s.reset, s.resetLength, HANDLER_LIMIT);
    if (s.haveModes) tcsetattr(s.inFd, TCSANOW, &s.modes);
}

void onEnding(int sig) {
    int saved = errno;
    giveBack();
    errno = saved;
    // _exit runs no destructors or exit handlers, which a handler must not do. The status follows
    // the shell's convention: SIGINT, 2, gives 130.
    _exit(128 + sig);
}

// SA_RESETHAND has put the default action back; let in, the signal acts at once (for a fault
// from the kernel it would come again anyway, on the same instruction).
void onDefaultEnd(int sig) {
    giveBack();
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(128 + sig);  // not reached: the default ends the process
}

void onStop(int) {
    int saved = errno;
    giveBack();
    // SIGSTOP cannot be caught, so the process stops here and goes on from this point once it is
    // continued.
    raise(SIGSTOP);
    errno = saved;
}

void onContinue(int) {
    handlerState.resumed = true;
}
void onResize(int) {
    handlerState.resized = true;
}

void install(int sig, void (*handler)(int), int flags) {
    HandlerState& s = handlerState;
    struct sigaction action = {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    if (sigaction(sig, &action, &s.previous[static_cast<std::size_t>(sig)]) == 0)
        s.installed[static_cast<std::size_t>(sig)] = true;
}

bool defaultNow(int sig) {
    struct sigaction now = {};
    return sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 &&
           now.sa_handler == SIG_DFL;
}

void installDefaultEnd(int sig) {
    if (defaultNow(sig)) install(sig, onDefaultEnd, SA_RESETHAND);
}

// Blocks the handled signals for the life of the object, so that the handlers never see half
// an update.
class Blocked {
  public:
    Blocked() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~Blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

  private:
    sigset_t old_;
};

}  // namespace

SignalHandlers::SignalHandlers(int inFd, int outFd) {
    HandlerState& s = handlerState;
    {
        Blocked blocked;
        s.inFd = inFd;
        s.outFd = outFd;
        s.haveModes = 0;
        s.taken = false;
        s.resized = false;
        s.resumed = false;
        s.resetLength = 0;
    }
    s.installed = {};
    for (int sig : ENDING) install(sig, onEnding, 0);
    for (int sig : CRASHES) install(sig, onDefaultEnd, SA_RESETHAND);
    for (int sig : DEFAULT_ENDS) installDefaultEnd(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) installDefaultEnd(sig);
    install(SIGTSTP, onStop, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
    install(SIGWINCH, onResize, SA_RESTART);
    sigset_t held;
    sigemptyset(&held);
    for (int sig : HELD_OUTSIDE_WAITS) sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &outside_);
}

SignalHandlers::~SignalHandlers() {
    HandlerState& s = handlerState;
    for (std::size_t sig = 1; sig < s.installed.size(); ++sig)
        if (s.installed[sig]) sigaction(static_cast<int>(sig), &s.previous[sig], nullptr);
    s.installed = {};
    s.taken = false;
    pthread_sigmask(SIG_SETMASK, &outside_, nullptr);
}

void SignalHandlers::prepareRestore(const termios& modes, std::string_view reset) {
    Blocked blocked;
    HandlerState& s = handlerState;
    s.modes = modes;
    s.haveModes = 1;
    s.resetLength = std::min(reset.size(), RESET_CAPACITY);
    std::memcpy(s.reset, reset.data(), s.resetLength);
}

void SignalHandlers::writeTo(int outFd) {
    Blocked blocked;
    handlerState.outFd = outFd;
}

void SignalHandlers::setTaken(bool taken) {
    handlerState.taken = taken;
}
bool SignalHandlers::taken() const {
    return handlerState.taken;
}

bool SignalHandlers::takeResized() {
    // Reads and clears in one step: a resize that comes just after it sets the flag again and is
    // not lost.
    return handlerState.resized.exchange(false);
}
bool SignalHandlers::takeResumed() {
    return handlerState.resumed.exchange(false);
}

void SignalHandlers::suspend() {
    // Takes the same path as a stop from the keyboard, through onStop, and returns after the
    // process is continued.
    raise(SIGTSTP);
}

}  // namespace quorx::terminal
