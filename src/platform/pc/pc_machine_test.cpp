#include "platform/pc/pc_machine.h"

#include <gtest/gtest.h>

#include "platform/pc/blink.h"
#include "support/scripted_host.h"

namespace quorx::pc {
namespace {

using pctest::ScriptedHost;
constexpr uint64_t SECOND = MICROS_PER_SECOND;
constexpr uint64_t NOON = ScriptedHost::NOON;

RegisterRecord mouseRead(Machine& m) {
    RegisterRecord out;
    m.mouseInterrupt(RegisterRecord{.ax = MOUSE_FUNCTION_READ}, out);
    return out;
}

class PcMachineTest : public testing::Test {
  protected:
    ScriptedHost host;
    PcMachine machine{host};
};

// --- the idle rule -----------------------------------------------------------------------------

// A loop that polls one kind of input, and nothing else, until it finds something.
struct PollLoop {
    const char* name;
    std::function<void(PcInput&)> event;
    std::function<bool(Machine&)> found;
};

class PollLoopTest : public testing::TestWithParam<PollLoop> {};

TEST_P(PollLoopTest, WaitsUntilTheInputComesAndNoLonger) {
    ScriptedHost host;
    PcMachine machine(host);
    const uint64_t comes = NOON + 3 * SECOND + 123;
    host.at(comes, GetParam().event);
    int reads = 1;
    while (!GetParam().found(machine)) ++reads;
    EXPECT_GE(host.now(), comes);
    EXPECT_LE(host.now() - comes, 4 * host.lookStep) << "found as soon as it came";
    EXPECT_LT(reads, 16) << "no spinning";
    ASSERT_FALSE(host.waits().empty());
    for (const auto& wait : host.waits())
        EXPECT_LE(wait.allowed, PcMachine::LONGEST_IDLE_WAIT_MICROS);
    EXPECT_LE(host.waits().size(), 4u) << "about one wake-up a second";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PollLoopTest,
    testing::Values(PollLoop{"Keys", [](PcInput& in) { in.typedKey("x"); },
                             [](Machine& m) { return m.takeKey() == "x"; }},
                    PollLoop{"PhysicalKeys",
                             [](PcInput& in) { in.keyDown(PC_ENTER, false, U'\r'); },
                             [](Machine& m) { return m.takeKey() == "\r"; }},
                    PollLoop{"ShiftState", [](PcInput& in) { in.keyDown(PC_LEFT_SHIFT, false, 0); },
                             [](Machine& m) { return m.shiftState() == SHIFT_BIT_LEFT; }},
                    PollLoop{"MouseButton", [](PcInput& in) { in.buttonDown(MOUSE_BUTTON_LEFT); },
                             [](Machine& m) { return mouseRead(m).bx == MOUSE_BUTTON_LEFT; }},
                    PollLoop{"MouseMotion", [](PcInput& in) { in.pointerMoved(90, 0); },
                             [](Machine& m) { return mouseRead(m).cx != MOUSE_HOME_X; }}),
    [](const testing::TestParamInfo<PollLoop>& info) { return std::string(info.param.name); });

// Reads the clock until it has seen `ticks` new ticks; returns every tick it saw.
std::vector<uint32_t> clockLoop(Machine& m, int ticks, const std::function<void()>& pass = {}) {
    std::vector<uint32_t> seen{m.clockTicks()};
    while (static_cast<int>(seen.size()) <= ticks) {
        if (pass) pass();
        const uint32_t now = m.clockTicks();
        if (now != seen.back()) seen.push_back(now);
    }
    return seen;
}

void expectEveryTickInTurn(const std::vector<uint32_t>& seen) {
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1) << i;
}

void expectWaitsEndAtTickEdgesAtMost(const ScriptedHost& host) {
    for (const auto& wait : host.waits()) {
        EXPECT_LE(wait.allowed, microsToNextTick(wait.at)) << "held past the tick edge";
        EXPECT_EQ(ticksOfDay(wait.at + wait.lasted), ticksOfDay(wait.at) + 1)
            << "ended at the edge";
    }
}

TEST_F(PcMachineTest, AClockLoopWaitsToEachTickEdgeAndSeesEveryTick) {
    const auto seen = clockLoop(machine, 20);
    expectEveryTickInTurn(seen);
    expectWaitsEndAtTickEdgesAtMost(host);
    EXPECT_GE(host.waits().size(), 19u);
    EXPECT_LE(host.looks(), 20 * (IdleRule::QUIET_READS + 2)) << "a few looks a tick";
}

// A step loop reads the clock at the start of a step, then polls and reads it twice a pass (for
// midnight, then for the time gone) until it moves on: every tick gives exactly one step,
// however many reads of the same tick come between.
TEST_F(PcMachineTest, AStepLoopTakesOneStepEveryTick) {
    std::vector<uint32_t> steps;
    for (int step = 0; step < 20; ++step) {
        const uint32_t start = machine.clockTicks();
        for (;;) {
            machine.takeKey();
            mouseRead(machine);
            if (machine.clockTicks() < start) break;
            if (machine.clockTicks() > start) break;
        }
        steps.push_back(machine.clockTicks());
        machine.colorMemory().setCell(5, 1 + step, 0xDB, 7);  // the step drawn
    }
    expectEveryTickInTurn(steps);
    expectWaitsEndAtTickEdgesAtMost(host);
}

// A key typed during the title, which reads only the clock, is no reason to spin: nothing in
// that loop will take it. The same for the mouse.
TEST_F(PcMachineTest, AClockLoopWaitsThoughAKeyOrTheMouseHasSomethingWaiting) {
    machine.input().typedKey("k");
    machine.input().pointerMoved(50, 0);
    const auto seen = clockLoop(machine, 20);
    expectEveryTickInTurn(seen);
    expectWaitsEndAtTickEdgesAtMost(host);
    EXPECT_LE(host.looks(), 20 * (IdleRule::QUIET_READS + 2));
    EXPECT_EQ(machine.takeKey(), "k") << "the key is still there for whoever reads it";
}

// A match: keys, the mouse and the clock every pass, until the tick changes.
TEST_F(PcMachineTest, AMatchLoopWaitsOnceATickSeesEveryTickAndTakesAKeyAsItComes) {
    const uint32_t start = machine.clockTicks();
    const uint64_t keyAt = tickStartMicros(start + 5) + 20'000;
    host.at(keyAt, [](PcInput& in) { in.typedKey("a"); });
    uint64_t takenAt = 0;
    const auto seen = clockLoop(machine, 10, [&] {
        if (machine.takeKey() == "a") takenAt = host.now();
        mouseRead(machine);
    });
    expectEveryTickInTurn(seen);
    EXPECT_GE(takenAt, keyAt);
    EXPECT_LE(takenAt - keyAt, 4 * host.lookStep) << "the wait ended with the key";
    for (const auto& wait : host.waits()) EXPECT_LE(wait.allowed, microsToNextTick(wait.at));
    EXPECT_LE(host.waits().size(), 10u + 2u);
    EXPECT_TRUE(host.holds().empty()) << "reads alone never hold the pointer";
}

// The pointer is held only as the program says: while player 1 steers by the mouse.
TEST_F(PcMachineTest, ThePointerIsHeldOnlyWhileTheProgramSaysPlayerOneSteers) {
    clockLoop(machine, 5, [&] {  // a match of the computer's snakes: keys, the mouse, the clock
        machine.takeKey();
        mouseRead(machine);
    });
    EXPECT_TRUE(host.holds().empty());
    machine.mouseSteering(true);
    machine.mouseSteering(true);
    clockLoop(machine, 2, [&] { mouseRead(machine); });
    machine.mouseSteering(false);
    EXPECT_EQ(host.holds(), (std::vector<bool>{true, false})) << "once for each change";
}

// A click counts only for a loop that reads the mouse. One that comes while the program reads
// something else (the title's clock, a page's or a capture's keys, a growing window's clock)
// is not acted on later by the next screen that reads the mouse; a button still held is.
struct ClickDuring {
    const char* name;
    bool menuBefore;  // a menu (keys and the mouse) ran before the screen
    // Runs the screen for a while; returns the buttons its own reads of the mouse saw.
    std::function<uint16_t(Machine&, ScriptedHost&)> screen;
    bool released;      // the click is over before the screen ends
    uint16_t inScreen;  // the buttons the screen's reads saw
    uint16_t after;     // what the next screen's first read of the mouse sees
};

class ClickDuringTest : public testing::TestWithParam<ClickDuring> {};

uint16_t menuPasses(Machine& m, ScriptedHost& host, uint64_t until) {
    uint16_t seen = 0;
    while (host.now() < until) {
        m.takeKey();
        seen |= mouseRead(m).bx;
    }
    return seen;
}

TEST_P(ClickDuringTest, IsSeenOnlyByALoopThatReadsTheMouse) {
    const ClickDuring& c = GetParam();
    ScriptedHost host;
    PcMachine machine(host);
    if (c.menuBefore) menuPasses(machine, host, host.now() + SECOND);
    host.after(100'000, [released = c.released](PcInput& in) {  // press and release at once
        in.buttonDown(MOUSE_BUTTON_RIGHT);
        if (released) in.buttonUp(MOUSE_BUTTON_RIGHT);
    });
    EXPECT_EQ(c.screen(machine, host), c.inScreen);
    EXPECT_EQ(mouseRead(machine).bx, c.after);
}

uint16_t clockFrames(Machine& m, ScriptedHost&) {
    clockLoop(m, 12);  // the title's frames, a window's steps
    return 0;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ClickDuringTest,
    testing::Values(ClickDuring{"Title", false, clockFrames, true, 0, 0},
                    ClickDuring{"GrowingWindow", true, clockFrames, true, 0, 0},
                    ClickDuring{"PageOrCapture", true,
                                [](Machine& m, ScriptedHost& host) -> uint16_t {
                                    host.after(400'000, [](PcInput& in) { in.typedKey("\x1b"); });
                                    while (m.takeKey().empty()) m.shiftState();  // the key reader
                                    return 0;
                                },
                                true, 0, 0},
                    ClickDuring{"HeldThroughTheTitle", false, clockFrames, false, 0,
                                MOUSE_BUTTON_RIGHT},
                    ClickDuring{"Menu", true,
                                [](Machine& m, ScriptedHost& host) {
                                    return menuPasses(m, host, host.now() + SECOND);
                                },
                                true, MOUSE_BUTTON_RIGHT, 0},
                    ClickDuring{"Match", false,
                                [](Machine& m, ScriptedHost&) {
                                    uint16_t seen = 0;
                                    clockLoop(m, 12, [&] {
                                        m.takeKey();
                                        seen |= mouseRead(m).bx;
                                    });
                                    return seen;
                                },
                                true, MOUSE_BUTTON_RIGHT, 0}),
    [](const testing::TestParamInfo<ClickDuring>& info) { return std::string(info.param.name); });

// A loop that polls the keys, then the mouse: motion waiting for the mouse read must not hold
// the key poll in a wait.
TEST_F(PcMachineTest, AKeyPollDoesNotWaitWhileTheLoopsMouseReadHasNews) {
    for (int i = 0; i < 10; ++i) {
        machine.takeKey();
        mouseRead(machine);
    }
    const std::size_t waitsBefore = host.waits().size();
    machine.input().pointerMoved(9, 0);
    machine.takeKey();
    EXPECT_EQ(host.waits().size(), waitsBefore);
    EXPECT_EQ(mouseRead(machine).cx, MOUSE_HOME_X + 8);
}

// A host that reads the shift state at every look (the Linux console) says the same state
// again and again: only a change is news, so a loop that polls it still waits.
TEST_F(PcMachineTest, AShiftStateReportedAgainIsNoNews) {
    machine.input().shiftState(SHIFT_BIT_LEFT);
    for (int i = 0; i < 40; ++i) {
        host.after(20'000, [](PcInput& in) { in.shiftState(SHIFT_BIT_LEFT); });
        EXPECT_EQ(machine.shiftState(), SHIFT_BIT_LEFT);
    }
    const uint64_t events = machine.input().events();
    machine.input().shiftState(SHIFT_BIT_LEFT);
    EXPECT_EQ(machine.input().events(), events);
    EXPECT_GE(host.waits().size(), 30u) << "the same state again ended no wait early";
    machine.input().shiftState(0);
    EXPECT_EQ(machine.input().events(), events + 1);
    EXPECT_EQ(machine.shiftState(), 0);
}

TEST_F(PcMachineTest, AReadWithSomethingWaitingNeverWaits) {
    struct Case {
        const char* name;
        std::function<void(PcInput&)> give;
        std::function<void(Machine&)> read;
    };
    const Case cases[] = {
        {"key", [](PcInput& in) { in.typedKey("q"); }, [](Machine& m) { m.takeKey(); }},
        {"shift", [](PcInput& in) { in.shiftState(SHIFT_BIT_CTRL); },
         [](Machine& m) { m.shiftState(); }},
        {"mouse", [](PcInput& in) { in.buttonDown(MOUSE_BUTTON_RIGHT); },
         [](Machine& m) { mouseRead(m); }},
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        PcMachine machine(host);
        for (int i = 0; i < 8; ++i) c.read(machine);  // quiet: the next empty read would wait
        const std::size_t waits = host.waits().size();
        c.give(machine.input());
        c.read(machine);
        EXPECT_EQ(host.waits().size(), waits) << c.name;
    }
    // The clock: a tick that has begun since the last read is given at once.
    for (int i = 0; i < 8; ++i) machine.clockTicks();
    const uint32_t before = machine.clockTicks();
    host.setTime(tickStartMicros(before + 1));
    const std::size_t waits = host.waits().size();
    EXPECT_EQ(machine.clockTicks(), before + 1);
    EXPECT_EQ(host.waits().size(), waits);
}

TEST_F(PcMachineTest, ASinglePollOnTheWayToSomethingElseNeverWaits) {
    EXPECT_EQ(machine.takeKey(), "");
    machine.shiftState();
    mouseRead(machine);
    EXPECT_TRUE(host.waits().empty());
}

TEST_F(PcMachineTest, ABlinkingPageIsShownAtEachBlinkTurnWhileTheLoopWaits) {
    machine.colorMemory().setCell(1, 1, 'X', makeAttribute(15, 1, true));
    host.at(NOON + 2 * SECOND, [](PcInput& in) { in.typedKey(" "); });
    while (machine.takeKey().empty()) {
    }
    // About 229 ms a phase: some 8 turns in two seconds, each shown once, at the turn.
    ASSERT_GE(host.shown().size(), 8u);
    for (std::size_t i = 1; i < host.shown().size(); ++i) {
        const auto& frame = host.shown()[i];
        EXPECT_EQ(frame.pageVersion, host.shown()[0].pageVersion);
        EXPECT_NE(frame.blinkPhase, host.shown()[i - 1].blinkPhase);
        EXPECT_NE(blinkPhase(frame.at - 1), frame.blinkPhase) << "shown at the turn itself";
    }
    for (const auto& wait : host.waits()) EXPECT_LE(wait.allowed, microsUntilBlinkTurns(wait.at));
}

TEST_F(PcMachineTest, ThePageIsShownOnAReadOnlyWhenItChanged) {
    machine.takeKey();
    machine.takeKey();
    ASSERT_EQ(host.shown().size(), 1u);
    machine.colorMemory().setCell(3, 3, 'A', 7);
    machine.clockTicks();
    ASSERT_EQ(host.shown().size(), 2u);
    EXPECT_NE(host.shown()[1].pageVersion, host.shown()[0].pageVersion);
    machine.input().repaint();
    machine.takeKey();  // a repaint asked for by the host
    machine.takeKey();
    EXPECT_EQ(host.shown().size(), 3u);
}

// --- the farewell and the end ---------------------------------------------------------------

TEST_F(PcMachineTest, AHeldFarewellWaitsForAKeyTypedAfterItWithNoDeadline) {
    host.farewellHeld = true;
    machine.input().typedKey("z");  // typed before the farewell showed: no answer
    host.at(NOON + 5 * SECOND, [](PcInput& in) { in.typedKey("y"); });
    EXPECT_THROW(machine.endProgram(0), ProgramExit);
    EXPECT_EQ(host.endedWith(), 0);
    EXPECT_EQ(host.now(), NOON + 5 * SECOND);
    ASSERT_EQ(host.waits().size(), 1u);
    EXPECT_EQ(host.waits()[0].allowed, Host::NO_DEADLINE);
}

TEST_F(PcMachineTest, AHeldFarewellEndsWithAClickToo) {
    host.farewellHeld = true;
    host.at(NOON + SECOND, [](PcInput& in) { in.buttonDown(MOUSE_BUTTON_LEFT); });
    EXPECT_THROW(machine.endProgram(0), ProgramExit);
    EXPECT_EQ(host.now(), NOON + SECOND);
}

TEST_F(PcMachineTest, EndingEndsAtOnceWhenTheFarewellIsNotHeldOrTheStatusIsAnError) {
    for (const auto& [held, status] : {std::pair{false, 0}, std::pair{true, 3}}) {
        ScriptedHost host;
        host.farewellHeld = held;
        PcMachine machine(host);
        EXPECT_THROW(machine.endProgram(status), ProgramExit);
        EXPECT_EQ(host.endedWith(), status);
        EXPECT_TRUE(host.waits().empty());
        EXPECT_EQ(host.shown().size(), 1u) << "the last page shown";
    }
}

TEST(PcMachine, RunToEndGivesTheStatusTheProgramEndsWith) {
    ScriptedHost host;
    PcMachine machine(host);
    EXPECT_EQ(runToEnd(machine, [](Machine& m) { m.endProgram(7); }), 7);
    ScriptedHost other;
    PcMachine returning(other);
    EXPECT_EQ(runToEnd(returning, [](Machine& m) { m.colorMemory().setCell(1, 1, 'a', 7); }), 0);
    EXPECT_EQ(other.endedWith(), 0) << "a program that returns ends through the host";
}

// --- game controllers -------------------------------------------------------------------------

TEST_F(PcMachineTest, APadsDirectionsActAsTheKeysBoundToThem) {
    GamepadKeys keys;
    constexpr uint8_t KEYPAD[] = {SCAN_HOME,  SCAN_UP,  SCAN_PGUP, SCAN_LEFT,
                                  SCAN_RIGHT, SCAN_END, SCAN_DOWN, SCAN_PGDN};
    for (int i = 0; i < 8; ++i) keys[i] = extendedKey(KEYPAD[i]);
    machine.bindGamepad(1, keys);
    PcInput& in = machine.input();
    struct Step {
        int dx, dy;
        KeyCode key;  // what the buffer gets ("" for nothing)
    };
    for (const Step& s :
         {Step{0, -1, extendedKey(SCAN_UP)}, Step{0, -1, ""},  // held: once
          Step{-1, -1, extendedKey(SCAN_HOME)}, Step{0, 0, ""}, Step{0, -1, extendedKey(SCAN_UP)},
          Step{1, 1, extendedKey(SCAN_PGDN)}, Step{5, 0, extendedKey(SCAN_RIGHT)}}) {
        in.padDirection(1, s.dx, s.dy);
        EXPECT_EQ(machine.takeKey(), s.key) << s.dx << "," << s.dy;
        EXPECT_EQ(machine.takeKey(), "");
    }
    in.padDirection(2, 0, -1);  // pad 2 has no keys bound
    in.padDirection(3, 0, -1);  // no such pad
    EXPECT_EQ(machine.takeKey(), "");
}

TEST_F(PcMachineTest, APadDirectionBoundToAShiftKeyHoldsItsBitWhileItLasts) {
    GamepadKeys keys;
    keys[4] = shiftKey(SHIFT_ALT);  // right
    machine.bindGamepad(2, keys);
    machine.input().padDirection(2, 1, 0);
    EXPECT_EQ(machine.shiftState(), SHIFT_BIT_ALT);
    EXPECT_EQ(machine.takeKey(), "");
    machine.input().padDirection(2, 0, 0);
    EXPECT_EQ(machine.shiftState(), 0);
}

TEST_F(PcMachineTest, APadsAAndBAreEnterAndEscape) {
    PcInput& in = machine.input();
    in.padButton(1, PadButton::A, true);
    in.padButton(1, PadButton::A, false);
    in.padButton(2, PadButton::B, true);
    EXPECT_EQ(machine.takeKey(), "\r");
    EXPECT_EQ(machine.takeKey(), "\x1b");
    EXPECT_EQ(machine.takeKey(), "");
}

// --- keyboard, random ---------------------------------------------------------------------------

TEST_F(PcMachineTest, TheTypeAheadBufferHoldsFifteenKeys) {
    for (char c = 'a'; c < 'a' + 17; ++c) machine.input().typedKey(KeyCode(1, c));
    std::string got;
    for (KeyCode k = machine.takeKey(); !k.empty(); k = machine.takeKey()) got += k;
    EXPECT_EQ(got, "abcdefghijklmno");
}

TEST_F(PcMachineTest, RandomNumbersFollowTheSeedsBits) {
    machine.seedRandom(1.5f);
    const float first = machine.randomUnit();
    machine.seedRandom(1.5f);
    EXPECT_EQ(machine.randomUnit(), first);
    machine.seedRandom(2.5f);
    EXPECT_NE(machine.randomUnit(), first);
    for (int i = 0; i < 1000; ++i) {
        const float r = machine.randomUnit();
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 1.0f);
    }
}

}  // namespace
}  // namespace quorx::pc
