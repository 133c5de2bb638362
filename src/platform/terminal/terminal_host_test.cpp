#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/escape_codes.h"
#include "support/pty_harness.h"
#include "support/terminal_model.h"
#include "support/terminal_options.h"

namespace quorx::terminal {
namespace {

using test::TerminalModel;
using testing::PtyChild;

void write(Machine& m, int row, int column, std::string_view text) {
    for (char c : text) m.colorMemory().setCell(row, column++, static_cast<uint8_t>(c), 0x07);
}

// Shows HELLO, then reads keys: 'q' ends with status 0, 'x' throws, 'a' aborts.
void helloProgram(Machine& m) {
    write(m, 1, 1, "HELLO");
    for (;;) {
        KeyCode key = m.takeKey();
        if (key == "q") m.endProgram(0);
        if (key == "x") throw std::runtime_error("boom");
        if (key == "a") std::abort();
        if (!key.empty()) write(m, 2, 1, "KEY " + key);
    }
}

int runHello(int) {
    TerminalOptions options;
    options.environment.term = "xterm-256color";
    return runOnTerminal(options, helloProgram);
}

bool raw(const termios& t) {
    return !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO) && (t.c_lflag & ISIG);
}
bool cooked(const termios& t) {
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

constexpr const char* OLD_TERMINAL_ANSWER = "\x1b[?62;22c";  // device attributes only
constexpr const char* KITTY_ANSWER = "\x1b[?0u\x1b[?62;22c";

// The child has taken the terminal over, had `answer` to its keyboard query (none: it waits
// for its timeout) and shown its first frame.
void waitForHello(PtyChild& child, const char* answer = OLD_TERMINAL_ANSWER) {
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.readUntil(enterSequence(true))) << child.output();
    ASSERT_TRUE(child.readUntil(KITTY_QUERY)) << child.output();
    if (answer) child.send(answer);
    ASSERT_TRUE(child.readUntil("HELLO")) << child.output();
}

// Waits until a row of the 80 x 25 terminal begins with `text`, replaying all the child wrote.
bool waitForRow(PtyChild& child, int row, const std::string& text) {
    for (int i = 0; i < 100; ++i) {
        TerminalModel screen(SCREEN_ROWS, SCREEN_COLUMNS);
        screen.feed(child.output());
        if (screen.line(row).starts_with(text)) return true;
        child.drain(50);
    }
    return false;
}

// Everything a descriptor got, once its writing end is closed.
std::string readAll(int fd) {
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    return got;
}

TEST(TerminalHost, RefusesWhatIsNotATerminalWithOneLineAndNoEscapeCodes) {
    // Input, output or both redirected; the other side, if any, a terminal left untouched.
    for (auto [inTty, outTty] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(std::string("input ") + (inTty ? "tty" : "pipe") + ", output " +
                     (outTty ? "tty" : "pipe"));
        int master = -1, slave = -1, in[2], out[2], err[2];
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        ASSERT_EQ(pipe(err), 0);
        bool ran = false;
        int status =
            runOnTerminal(testing::terminalOptions(inTty ? slave : in[0], outTty ? slave : out[1],
                                                   err[1], "xterm"),
                          [&](Machine&) { ran = true; });
        close(out[1]);
        close(err[1]);
        EXPECT_EQ(status, 1);
        EXPECT_FALSE(ran);
        EXPECT_EQ(readAll(out[0]), "");
        pollfd toTerminal{master, POLLIN, 0};
        EXPECT_EQ(poll(&toTerminal, 1, 0), 0);  // nothing written to the terminal either
        termios modes{};
        ASSERT_EQ(tcgetattr(slave, &modes), 0);
        EXPECT_TRUE(cooked(modes));
        EXPECT_EQ(readAll(err[0]), "quorx: standard input and output must be a terminal\n");
        for (int fd : {master, slave, in[0], in[1], out[0], err[0]}) close(fd);
    }
}

TEST(TerminalHost, EntersRawModeAndLeavesTheFarewellRowsOnTheNormalScreen) {
    PtyChild child(runHello);
    waitForHello(child, nullptr);
    EXPECT_TRUE(raw(child.modes()));
    child.send("k");
    ASSERT_TRUE(child.readUntil("KEY k"));
    child.send("q");
    int status = child.waitExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(cooked(child.modes()));
    const std::string& out = child.output();
    std::size_t leave = out.rfind(leaveSequence(false));
    ASSERT_NE(leave, std::string::npos);
    EXPECT_EQ(out.find(KITTY_PUSH), std::string::npos);  // the terminal did not answer
    // The farewell rows come after leaving the alternate screen.
    EXPECT_NE(out.find("HELLO", leave), std::string::npos);
    EXPECT_EQ(out.back(), '\n');
}

TEST(TerminalHost, PushesTheKittyFlagsOnlyWhenTheTerminalAnswersTheQuery) {
    for (bool kitty : {true, false}) {
        PtyChild child(runHello);
        waitForHello(child, kitty ? KITTY_ANSWER : OLD_TERMINAL_ANSWER);
        EXPECT_EQ(child.output().find(KITTY_PUSH) != std::string::npos, kitty);
        child.send(kitty ? "\x1b[113u" : "q");  // q, in the protocol's form or as itself
        int status = child.waitExit();
        ASSERT_TRUE(WIFEXITED(status)) << kitty;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(child.sinceMatch().find(leaveSequence(kitty)), std::string::npos) << kitty;
    }
}

TEST(TerminalHost, CtrlCAsAKittyKeyEndsCleanlyWith130) {
    PtyChild child(runHello);
    waitForHello(child, KITTY_ANSWER);
    child.send("\x1b[99;5u");
    int status = child.waitExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_NE(child.sinceMatch().find(leaveSequence(true)), std::string::npos);
    EXPECT_TRUE(cooked(child.modes()));
}

TEST(TerminalHost, CtrlZAsAKittyKeySuspendsAndResumeRestoresTheProtocol) {
    PtyChild child(runHello);
    waitForHello(child, KITTY_ANSWER);
    child.markRead();
    child.send("\x1b[122;5u");
    ASSERT_TRUE(child.waitStopped());
    EXPECT_NE(child.sinceMatch().find(leaveSequence(true)), std::string::npos);
    EXPECT_TRUE(cooked(child.modes()));
    child.markRead();
    kill(child.pid(), SIGCONT);
    ASSERT_TRUE(child.readUntil(std::string(enterSequence(true)) + std::string(KITTY_PUSH)));
    ASSERT_TRUE(child.readUntil("HELLO"));
    child.send("\x1b[113u");
    EXPECT_EQ(child.waitExit(), 0);
}

// Shows the buttons of every mouse read and counts the clicks (buttons seen down after none);
// 'q' ends.
void mouseProgram(Machine& m) {
    RegisterRecord in, out;
    m.mouseInterrupt(in, out);  // reset
    write(m, 1, 1, out.ax == 0xFFFF ? "HELLO" : "NO MOUSE");
    uint16_t before = 0;
    int clicks = 0;
    for (;;) {
        in.ax = 3;
        m.mouseInterrupt(in, out);
        if (out.bx != 0 && before == 0) ++clicks;
        before = out.bx;
        write(m, 2, 1, "BUTTONS " + std::to_string(out.bx));
        write(m, 3, 1, "CLICKS " + std::to_string(clicks));
        if (m.takeKey() == "q") m.endProgram(0);
    }
}

TEST(TerminalHost, MouseReportsReachTheDriversFunctions) {
    PtyChild child([](int) {
        return runOnTerminal(testing::terminalOptions(0, 1, 2, "xterm"), mouseProgram);
    });
    waitForHello(child);
    child.send("\x1b[<0;10;5M");
    EXPECT_TRUE(waitForRow(child, 2, "BUTTONS 1 "));
    child.send("\x1b[<0;10;5m\x1b[<2;10;5M");
    EXPECT_TRUE(waitForRow(child, 2, "BUTTONS 2 "));
    child.send("q");
    EXPECT_EQ(child.waitExit(), 0);
}

TEST(TerminalHost, AClickWhosePressAndReleaseComeInOneReadCountsOnce) {
    PtyChild child([](int) {
        return runOnTerminal(testing::terminalOptions(0, 1, 2, "xterm"), mouseProgram);
    });
    waitForHello(child);
    child.send("\x1b[<0;10;5M\x1b[<0;10;5m");
    EXPECT_TRUE(waitForRow(child, 3, "CLICKS 1 "));
    child.send("\x1b[<2;10;5M\x1b[<2;10;5m\x1b[<35;11;5M");  // with a motion after it
    EXPECT_TRUE(waitForRow(child, 3, "CLICKS 2 "));
    child.drain(100);
    EXPECT_TRUE(waitForRow(child, 2, "BUTTONS 0 "));
    EXPECT_TRUE(waitForRow(child, 3, "CLICKS 2 "));
    child.send("q");
    EXPECT_EQ(child.waitExit(), 0);
}

TEST(TerminalHost, SuspendGivesTheTerminalBackAndResumeTakesItAndRepaints) {
    PtyChild child(runHello);
    waitForHello(child);
    child.markRead();
    kill(child.pid(), SIGTSTP);
    ASSERT_TRUE(child.waitStopped());
    EXPECT_NE(child.sinceMatch().find(leaveSequence(false)), std::string::npos);
    EXPECT_TRUE(cooked(child.modes()));

    child.markRead();
    kill(child.pid(), SIGCONT);
    ASSERT_TRUE(child.readUntil(enterSequence(true)));
    ASSERT_TRUE(child.readUntil("HELLO"));  // the whole page again, unchanged as it is
    EXPECT_TRUE(raw(child.modes()));
    child.send("q");
    EXPECT_EQ(child.waitExit(), 0);
}

const char* answerFor(bool kitty) {
    return kitty ? KITTY_ANSWER : OLD_TERMINAL_ANSWER;
}

TEST(TerminalHost, EndingSignalsGiveTheTerminalBackAndExitWith128PlusTheSignal) {
    for (bool kitty : {false, true}) {
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            SCOPED_TRACE(std::string(strsignal(sig)) + (kitty ? ", keyboard protocol" : ""));
            PtyChild child(runHello);
            waitForHello(child, answerFor(kitty));
            kill(child.pid(), sig);
            int status = child.waitExit();
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
            EXPECT_NE(child.sinceMatch().find(leaveSequence(kitty)), std::string::npos);
            EXPECT_TRUE(cooked(child.modes()));
        }
    }
}

TEST(TerminalHost, CtrlCTypedOnTheTerminalEndsWith130) {
    PtyChild child(runHello);
    waitForHello(child);
    child.send("\x03");
    int status = child.waitExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_TRUE(cooked(child.modes()));
}

TEST(TerminalHost, ACrashGivesTheTerminalBackAndStillDiesOfItsSignal) {
    // 0 stands for the program's own abort(); the others come as the kernel sends them.
    for (bool kitty : {false, true}) {
        for (int sig : {0, SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) {
            SCOPED_TRACE(std::string(sig ? strsignal(sig) : "abort()") +
                         (kitty ? ", keyboard protocol" : ""));
            PtyChild child(runHello);
            waitForHello(child, answerFor(kitty));
            if (sig == 0)
                child.send("a");
            else
                kill(child.pid(), sig);
            int status = child.waitExit();
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), sig ? sig : SIGABRT);
            EXPECT_NE(child.sinceMatch().find(leaveSequence(kitty)), std::string::npos);
            EXPECT_TRUE(cooked(child.modes()));
        }
    }
}

TEST(TerminalHost, AnEscapingExceptionIsReportedAfterTheTerminalIsBack) {
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    PtyChild child([&](int) {
        close(err[0]);
        return runOnTerminal(testing::terminalOptions(0, 1, err[1], "xterm"), helloProgram);
    });
    close(err[1]);
    waitForHello(child);
    child.send("x");
    EXPECT_EQ(child.waitExit(), 1 << 8);
    EXPECT_NE(child.sinceMatch().find(leaveSequence(false)), std::string::npos);
    char buffer[64];
    ssize_t n = read(err[0], buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0))),
              "quorx: boom\n");
    close(err[0]);
}

// With SIGHUP held back (and the SIGCONT that the kernel sends after it, whose repaint would
// fail to write), only the input's end (POLLHUP, or a read's error) can end the program; a loop
// that took it for "no input yet" would never end.
int runHelloWithoutHangUpSignal(int fd) {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGHUP);
    sigaddset(&held, SIGCONT);
    sigprocmask(SIG_BLOCK, &held, nullptr);
    return runHello(fd);
}

TEST(TerminalHost, AHangUpEndsTheProgramWith129) {
    for (auto body : {runHello, runHelloWithoutHangUpSignal}) {
        SCOPED_TRACE(body == runHello ? "with SIGHUP" : "SIGHUP held back");
        PtyChild child(body);
        waitForHello(child);
        child.closeMaster();
        int status = child.waitExit(10000);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 129);
    }
}

// Reads everything a game loop reads: keys (shown on row 2), the shift state, the mouse and the
// clock. Only 'q' ends it.
void busyProgram(Machine& m) {
    write(m, 1, 1, "HELLO");
    RegisterRecord in, out;
    m.mouseInterrupt(in, out);
    for (;;) {
        KeyCode key = m.takeKey();
        if (key == "q") m.endProgram(0);
        if (!key.empty()) write(m, 2, 1, "KEY " + key + "   ");
        m.shiftState();
        in.ax = 3;
        m.mouseInterrupt(in, out);
        m.clockTicks();
    }
}

// Seeded random bytes without 'q' (which ends the program) and without the bytes that the
// terminal itself turns into signals (Ctrl+C, Ctrl+Z, Ctrl+\).
std::string randomBytes(std::mt19937& rng, std::size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
        char b = static_cast<char>(rng());
        if (b != 'q' && b != '\x03' && b != '\x1a' && b != '\x1c') bytes += b;
    }
    return bytes;
}

// What "flat" allows: a few pages, far below the flood's 512 KiB that anything kept per byte
// would add; AddressSanitizer holds freed memory back for a while (its quarantine), which
// shows as a little growth of its own.
#ifdef QUORX_SANITIZED
constexpr long FLAT_GROWTH = 128 * 1024;
#else
constexpr long FLAT_GROWTH = 32 * 1024;
#endif

TEST(TerminalHost, AFloodOfRandomBytesLeavesItAliveResponsiveAndItsMemoryFlat) {
    for (const char* answer : {OLD_TERMINAL_ANSWER, KITTY_ANSWER}) {
        SCOPED_TRACE(answer == KITTY_ANSWER ? "keyboard protocol" : "legacy keys");
        PtyChild child([](int) {
            return runOnTerminal(testing::terminalOptions(0, 1, 2, "xterm-256color"), busyProgram);
        });
        waitForHello(child, answer);
        std::mt19937 rng(1987);
        // A first flood grows every buffer to its working size; the second must add nothing
        // that grows with the input.
        ASSERT_TRUE(child.sendAll(randomBytes(rng, 256 * 1024)));
        child.drain(100);
        const long before = child.residentBytes();
        ASSERT_GT(before, 0);
        ASSERT_TRUE(child.sendAll(randomBytes(rng, 512 * 1024)));
        child.drain(100);  // also lets a cut-off sequence expire
        EXPECT_LE(child.residentBytes() - before, FLAT_GROWTH);

        child.markRead();
        child.send("q");
        int status = child.waitExit();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(child.sinceMatch().find(leaveSequence(answer == KITTY_ANSWER)),
                  std::string::npos);
        EXPECT_TRUE(cooked(child.modes()));
    }
}

// Every row of the page a different text, so that a misplaced or missing row shows.
void fullPageProgram(Machine& m) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string text = "row " + std::to_string(row) + " ";
        while (text.size() < SCREEN_COLUMNS) text += static_cast<char>('a' + row);
        write(m, row, 1, text);
    }
    for (;;)
        if (m.takeKey() == "q") m.endProgram(0);
}

// Rows 3-25 in a pattern of the tick count: every cell changes glyph and colour each tick, so
// that each frame is large.
void fillPattern(TextPage& page, int seen) {
    for (int row = 3; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            page.setCell(row, column, static_cast<uint8_t>('a' + (seen + column) % 26),
                         static_cast<uint8_t>(1 + (seen + row + column) % 15));
}

// Redraws the pattern on every new tick and counts the ticks seen (row 2); shows the keys and
// the count when each came (row 1). 's' freezes the page, 'q' ends.
void floodProgram(Machine& m) {
    write(m, 1, 1, "HELLO");
    uint32_t last = m.clockTicks();
    int seen = 0;
    bool frozen = false;
    std::string keys;
    for (;;) {
        const KeyCode key = m.takeKey();
        if (key == "q") m.endProgram(0);
        if (key == "s") {
            frozen = true;
            write(m, 2, 1, "FROZEN AT " + std::to_string(seen) + "   ");
        } else if (key.size() == 1) {
            keys += key;
            write(m, 1, 1, "KEYS " + keys + " AT " + std::to_string(seen) + "   ");
        }
        const uint32_t now = m.clockTicks();
        if (now == last || frozen) continue;
        last = now;
        ++seen;
        fillPattern(m.colorMemory(), seen);
        write(m, 2, 1, "SEEN " + std::to_string(seen));
    }
}

int runFlood(int) {
    return runOnTerminal(testing::terminalOptions(0, 1, 2, "xterm-256color"), floodProgram);
}

// Reads what the child writes for a while, however much it writes.
void readFor(PtyChild& child, int ms) {
    child.readUntil("\x01 never written \x01", ms);
}

// Bytes the child wrote that the terminal side has not read yet, up to the 4095 of a full
// line discipline buffer (more waits behind it).
int unread(const PtyChild& child) {
    int count = 0;
    ioctl(child.master(), FIONREAD, &count);
    return count;
}

// The number after `word` in a row of the screen.
int numberAfter(const std::string& line, const std::string& word) {
    auto at = line.find(word);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + word.size());
}

TEST(TerminalHost, ATerminalThatStopsReadingHoldsUpNeitherKeysNorTheClock) {
    PtyChild child(runFlood);
    waitForHello(child);
    readFor(child, 300);
    // The terminal stops reading: the child's output fills the pseudo-terminal's buffer.
    usleep(600'000);
    child.send("k");  // typed while nothing is read
    usleep(900'000);
    ASSERT_GE(unread(child), 4095) << "the output must really have been held up";
    child.send("s");
    usleep(100'000);
    child.drain(500);  // reading again

    TerminalModel screen(SCREEN_ROWS, SCREEN_COLUMNS);
    screen.feed(child.output());
    const int keyAt = numberAfter(screen.line(1), "KEYS k AT ");
    const int frozenAt = numberAfter(screen.line(2), "FROZEN AT ");
    ASSERT_GE(keyAt, 0) << screen.line(1);
    ASSERT_GE(frozenAt, 0) << screen.line(2);
    // 1.8 s is 33 ticks, 0.9 s 16: the clock went on counting while output waited, and the key
    // was taken when it came, not once the terminal read again (room is left for a busy machine
    // that skips a few ticks).
    EXPECT_GE(frozenAt, 15);
    EXPECT_GE(frozenAt - keyAt, 8);
    // The terminal shows the page as it is now, every cell in its colours.
    TextPage expected;
    fillPattern(expected, frozenAt);
    for (int row = 3; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            ASSERT_EQ(test::looks(screen.cell(row, column)),
                      test::looks(test::expectedCell(expected, row, column)))
                << row << "," << column;
    child.send("q");
    EXPECT_EQ(child.waitExit(), 0);
}

// The terminal side suspends the child's output, as XOFF does: every write waits.
class OutputSuspended {
  public:
    explicit OutputSuspended(const PtyChild& child)
        : fd_(open(ptsname(child.master()), O_RDWR | O_NOCTTY)) {
        tcflow(fd_, TCOOFF);
    }
    ~OutputSuspended() {
        tcflow(fd_, TCOON);
        close(fd_);
    }
    OutputSuspended(const OutputSuspended&) = delete;
    OutputSuspended& operator=(const OutputSuspended&) = delete;

  private:
    int fd_;
};

// Long enough for the way out's bounded writes (a quarter of a second without progress each) on
// a busy machine, far from the "until the terminal reads again" of a blocking write.
constexpr int PROMPT_EXIT_MS = 3000;

// A terminal that has stopped reading (its output suspended, or its buffer full and nobody
// reading it) holds up no way out: quitting, a signal while leaving, a signal while playing.
// Each gives the modes back and ends promptly; the bytes the terminal did not take are dropped.
TEST(TerminalHost, ATerminalThatStopsReadingHoldsUpNoWayOut) {
    struct Case {
        const char* name;
        bool quit;   // 'q' typed first
        int signal;  // then this signal, 0 for none
        int status;  // the exit status
    };
    const Case cases[] = {
        {"quitting", true, 0, 0},
        {"SIGTERM while leaving", true, SIGTERM, 128 + SIGTERM},
        {"SIGTERM while playing", false, SIGTERM, 128 + SIGTERM},
        {"SIGINT while playing", false, SIGINT, 128 + SIGINT},
        {"SIGHUP while playing", false, SIGHUP, 128 + SIGHUP},
    };
    for (bool suspend : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (suspend ? ", output suspended" : ", not read"));
            PtyChild child(runFlood);
            waitForHello(child);
            std::optional<OutputSuspended> suspended;
            if (suspend) suspended.emplace(child);
            usleep(600'000);  // the flood fills the pseudo-terminal's buffer meanwhile
            if (!suspend) {
                ASSERT_GE(unread(child), 4095) << "the output must really be held up";
            }
            if (c.quit) child.send("q");
            if (c.quit && c.signal) usleep(100'000);
            if (c.signal) kill(child.pid(), c.signal);
            const int status = child.waitExitUnread(PROMPT_EXIT_MS);
            ASSERT_NE(status, -1) << "still running while the terminal does not read";
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), c.status);
            EXPECT_TRUE(cooked(child.modes()));
        }
    }
}

// Every other signal whose default ends a process: the terminal given back, then the end that
// signal's default makes (killed by it, with a core where it makes one). One that was ignored
// when the game started stays ignored.
TEST(TerminalHost, EverySignalThatWouldEndItGivesTheTerminalBackFirst) {
    std::vector<int> signals = {SIGUSR1, SIGUSR2,   SIGILL,   SIGTRAP,      SIGALRM, SIGVTALRM,
                                SIGPROF, SIGXCPU,   SIGXFSZ,  SIGSYS,       SIGIO,   SIGPWR,
                                SIGPIPE, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 7, SIGRTMAX};
    for (int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        PtyChild child([](int fd) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            return runHello(fd);
        });
        waitForHello(child);
        kill(child.pid(), sig);
        int status = child.waitExit();
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_NE(child.sinceMatch().find(leaveSequence(false)), std::string::npos);
        EXPECT_TRUE(cooked(child.modes()));
    }
    PtyChild child([](int fd) {
        signal(SIGUSR1, SIG_IGN);
        return runHello(fd);
    });
    waitForHello(child);
    kill(child.pid(), SIGUSR1);
    child.send("q");
    EXPECT_EQ(child.waitExit(), 0) << "SIGUSR1 was ignored from the start";
}

// The game in a background process group whose parent has gone: the terminal refuses it raw
// mode (EIO). The status and the error output come back through pipes.
int runFromAnOrphanedGroup(int) {
    int status[2], err[2];
    if (pipe(status) != 0 || pipe(err) != 0) return 99;
    if (fork() == 0) {
        setpgid(0, 0);
        if (fork() == 0) {
            while (getppid() != 1 && kill(getppid(), 0) == 0 && getpgid(getppid()) == getpgrp())
                usleep(1000);
            int result =
                runOnTerminal(testing::terminalOptions(0, 1, err[1], "xterm"), helloProgram);
            char byte = static_cast<char>(result);
            if (::write(status[1], &byte, 1) != 1) _exit(98);
            close(err[1]);
            _exit(0);
        }
        _exit(0);
    }
    close(status[1]);
    close(err[1]);
    char byte = 0;
    if (read(status[0], &byte, 1) != 1) return 97;
    std::string message = readAll(err[0]);
    const bool clear = message.starts_with("quorx: cannot put the terminal in raw mode: ") &&
                       message.ends_with("\n") && message.find('\n') == message.size() - 1;
    return clear ? byte : 96;
}

TEST(TerminalHost, AFailedSwitchToRawModeEndsWithAMessageAndStatusOne) {
    PtyChild child(runFromAnOrphanedGroup);
    ASSERT_TRUE(child.started());
    int status = child.waitExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "96: no clear message; 97-99: the test's own plumbing";
    EXPECT_EQ(child.output(), "") << "nothing written to the terminal";
    EXPECT_TRUE(cooked(child.modes()));
}

// Shows HELLO, a box's top and a block in colours; 'q' ends.
void boxProgram(Machine& m) {
    write(m, 1, 1, "HELLO");
    const uint8_t top[] = {0xDA, 0xC4, 0xBF};  // ┌─┐
    for (int i = 0; i < 3; ++i) m.colorMemory().setCell(2, 1 + i, top[i], 0x1E);
    m.colorMemory().setCell(2, 5, FULL_BLOCK, 0x1E);
    while (m.takeKey() != "q") {
    }
    m.endProgram(0);
}

// GNU screen started from a terminal that exports COLORTERM, in a locale that is not UTF-8
// (su - player): no mouse tracking, 16 colours, lines in the line-drawing set, no byte above
// 0x7F from start to farewell, and ASCII in G0 at the end.
TEST(TerminalHost, UnderScreenWithoutUtf8NoMouseNoTrueColourOnlyAscii) {
    PtyChild child([](int) {
        TerminalOptions options = testing::terminalOptions(0, 1, 2, "screen");
        options.environment.colorTerm = "truecolor";
        options.environment.screenSession = "4242.pts-1.host";
        options.environment.utf8 = false;
        return runOnTerminal(options, boxProgram);
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.readUntil(enterSequence(false))) << child.output();
    ASSERT_TRUE(child.readUntil(KITTY_QUERY));
    child.send(OLD_TERMINAL_ANSWER);
    ASSERT_TRUE(child.readUntil("HELLO"));
    child.drain(100);
    child.send("q");
    EXPECT_EQ(child.waitExit(), 0);
    const std::string& out = child.output();
    EXPECT_EQ(out.find("\x1b[?1003h"), std::string::npos) << "no mouse tracking";
    EXPECT_EQ(out.find("38;2;"), std::string::npos) << "no 24-bit colours";
    EXPECT_NE(out.find("\x1b[93;44m"), std::string::npos) << "yellow on blue, of the 16";
    EXPECT_TRUE(std::all_of(out.begin(), out.end(),
                            [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
    EXPECT_GT(out.rfind("\x1b(B"), out.rfind("\x1b(0")) << "ASCII in G0 at the end";
    TerminalModel screen(SCREEN_ROWS, SCREEN_COLUMNS);
    screen.feed(out.substr(0, out.find(leaveSequence(false))));
    EXPECT_EQ(screen.glyphs(2, 1, 3), "┌─┐");
    EXPECT_EQ(screen.cell(2, 5).background, 14) << "the block as a yellow blank";
}

TEST(TerminalHost, AStormOfResizesLeavesThePageWholeAndCentred) {
    PtyChild child([](int) {
        return runOnTerminal(testing::terminalOptions(0, 1, 2, "xterm"), fullPageProgram);
    });
    ASSERT_TRUE(child.readUntil(KITTY_QUERY));
    child.send(OLD_TERMINAL_ANSWER);
    ASSERT_TRUE(child.readUntil("row 25"));
    const int sizes[][2] = {{24, 80}, {40, 120}, {25, 79}, {10, 20}, {50, 200}, {26, 81}};
    for (int i = 0; i < 60; ++i) child.resize(sizes[i % 6][0], sizes[i % 6][1]);
    child.resize(30, 100);

    auto centred = [](int row) {
        std::string text = "row " + std::to_string(row) + " ";
        while (text.size() < SCREEN_COLUMNS) text += static_cast<char>('a' + row);
        return std::string(10, ' ') + text + std::string(10, ' ');
    };
    // The last redraw comes when the program has taken the last resize: on a busy machine
    // that may be well after a short quiet spell, so read until the page is whole (or 10 s).
    auto screenNow = [&child] {
        TerminalModel screen(30, 100);
        screen.feed(child.output());
        return screen;
    };
    for (int waited = 0;
         waited < 10000 && screenNow().line(SCREEN_ROWS + 2) != centred(SCREEN_ROWS); waited += 100)
        child.drain(100);
    child.drain(100);
    const TerminalModel screen = screenNow();
    for (int row = 1; row <= SCREEN_ROWS; ++row) EXPECT_EQ(screen.line(row + 2), centred(row));
    EXPECT_EQ(screen.line(1), std::string(100, ' '));
    EXPECT_EQ(screen.line(30), std::string(100, ' '));
    child.send("q");
    EXPECT_EQ(child.waitExit(), 0);
}

}  // namespace
}  // namespace quorx::terminal
