/*
 * Gives the terminal back when a signal ends, crashes or stops the process, and turns resizes and
 * continues into flags for the program to collect. The constructor clears the shared state and
 * then installs the handlers. prepareRestore stores the modes and bytes to give back, and
 * setTaken(true) arms them, so it belongs after prepareRestore. giveBack disarms as it runs, so
 * after a stop the program has to arm it again.
 */
#include "platform/terminal/signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace quorx::terminal {

namespace {

// A fixed buffer, since a handler must not allocate; prepareRestore cuts longer bytes to this
// size.
constexpr std::size_t RESET_CAPACITY = 256;
constexpr std::array<int, 4> ENDING = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 4> CRASHES = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr std::array<int, 3> OTHERS = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t HANDLED = ENDING.size() + CRASHES.size() + OTHERS.size();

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
    // Filled in the order ENDING, CRASHES, OTHERS. The destructor walks the same order, so the
    // lists and the install calls have to stay in step.
    std::array<struct sigaction, HANDLED> previous{};
};
HandlerState handlerState;

void giveBack() {
    HandlerState& s = handlerState;
    // Tests and clears in one step, so the bytes go out once even if a second signal follows.
    if (!s.taken.exchange(false)) return;
    const char* p = s.reset;
    std::size_t left = s.resetLength;
    while (left > 0) {
        // write may take only part of the bytes or be interrupted; the loop goes on with the rest
        // and gives up on other errors.
        ssize_t n = write(s.outFd, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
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

void onCrash(int sig) {
    giveBack();
    // SA_RESETHAND has put the default action back; SA_NODEFER lets it act now.
    raise(sig);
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

void install(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    // Holds back other signals while a handler runs, so that one handler does not interrupt
    // another.
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, previous);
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
    std::size_t i = 0;
    // Installed only after the state is set, so that a signal arriving at once finds it ready.
    for (int sig : ENDING) install(sig, onEnding, 0, &s.previous[i++]);
    for (int sig : CRASHES) install(sig, onCrash, SA_RESETHAND | SA_NODEFER, &s.previous[i++]);
    install(SIGTSTP, onStop, SA_RESTART, &s.previous[i++]);
    install(SIGCONT, onContinue, SA_RESTART, &s.previous[i++]);
    install(SIGWINCH, onResize, SA_RESTART, &s.previous[i++]);
}

SignalHandlers::~SignalHandlers() {
    HandlerState& s = handlerState;
    std::size_t i = 0;
    for (int sig : ENDING) sigaction(sig, &s.previous[i++], nullptr);
    for (int sig : CRASHES) sigaction(sig, &s.previous[i++], nullptr);
    for (int sig : OTHERS) sigaction(sig, &s.previous[i++], nullptr);
    s.taken = false;
}

void SignalHandlers::prepareRestore(const termios& modes, std::string_view reset) {
    Blocked blocked;
    HandlerState& s = handlerState;
    s.modes = modes;
    s.haveModes = 1;
    s.resetLength = std::min(reset.size(), RESET_CAPACITY);
    std::memcpy(s.reset, reset.data(), s.resetLength);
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

// The held signals stay pending and reach their handlers when the mask is restored. A blocked
// SIGCONT still continues a stopped process; only its handler waits.
ResizesHeld::ResizesHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGWINCH);
    sigaddset(&held, SIGCONT);
    sigprocmask(SIG_BLOCK, &held, &old_);
}

ResizesHeld::~ResizesHeld() {
    sigprocmask(SIG_SETMASK, &old_, nullptr);
}

// Keeps a keyboard stop pending until the object goes. SIGSTOP itself cannot be blocked.
StopsHeld::StopsHeld() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, &old_);
}

StopsHeld::~StopsHeld() {
    sigprocmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace quorx::terminal
