/*
 * Runs the real PC machine on a WebHost over a scripted page and checks what reaches the page and
 * what the program reads back. The page's clock stands still except in wait(), so each recorded
 * wait shows exactly when and for how long the machine chose to sleep. Events are queued with a
 * time and become visible to the machine's next read once the clock has reached it. Most of the
 * checks depend on that order: queue the events first, then read.
 */
#include "platform/web/web_host.h"

#include "platform/pc/idle_rule.h"
#include "platform/pc/pc_machine.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

namespace quorx::web {
namespace {

// The tests start at 43,200 s after midnight, since the same number serves as time of day and as
// steady clock.
constexpr uint64_t NOON = 12 * 3600 * MICROS_PER_SECOND;
// A tick lasts about 54,925.4 microseconds, so tick 1 starts at the whole microsecond 54,926 and
// one less gives 54,925.
constexpr uint64_t TICK_MICROS = tickStartMicros(1) - 1;  // 65536 / 1193182 s, rounded down

struct PageEnded {
    int status;
};

// A page whose clock moves only when the machine waits; events come at given times.
class FakePage : public PageSide {
  public:
    // One call of show(). The rectangles are copied, because the span refers to a list that
    // belongs to the caller.
    struct Shown {
        std::vector<vga::PixelRect> changed;
        uint32_t tick;
    };
    struct Timed {
        uint64_t at;
        PageEvent event;
    };

    bool takeEvent(PageEvent& event) override {
        if (events.empty() || events.front().at > now) return false;
        event = events.front().event;
        events.pop_front();
        return true;
    }
    void show(const uint8_t* rgba, std::span<const vga::PixelRect> changed,
              uint32_t tick) override {
        ASSERT_NE(rgba, nullptr);
        shown.push_back({{changed.begin(), changed.end()}, tick});
    }
    uint64_t timeOfDayMicros() override { return now; }
    uint64_t steadyMicros() override { return now; }
    // The timeout is noted before anything else, so the tests see what the machine asked for, even
    // if an event cuts the wait short.
    void wait(int64_t timeout) override {
        waits.push_back(timeout);
        uint64_t until = timeout == UNTIL_EVENT ? UINT64_MAX : now + static_cast<uint64_t>(timeout);
        // An event already due ends the wait at the present time; the max() keeps the clock from
        // running backwards.
        if (!events.empty()) until = std::min(until, std::max(now, events.front().at));
        if (until == UINT64_MAX) throw std::runtime_error("waiting for an event that never comes");
        now = until;
    }
    [[noreturn]] void end(int status) override { throw PageEnded{status}; }

    // Appends as called, and takeEvent() looks only at the front, so times must not decrease.
    void eventAt(uint64_t at, PageEvent event) { events.push_back({at, event}); }

    uint64_t now = NOON;
    std::deque<Timed> events;
    std::vector<Shown> shown;
    std::vector<int64_t> waits;
};

PageEvent key(PageEvent::Kind kind, int code, char32_t character = 0) {
    PageEvent e;
    e.kind = kind;
    e.code = code;
    e.character = character;
    return e;
}

PageEvent button(PageEvent::Kind kind, int buttons) {
    PageEvent e;
    e.kind = kind;
    e.buttons = buttons;
    return e;
}

PageEvent motion(double dx, double dy) {
    PageEvent e;
    e.kind = PageEvent::Kind::MOTION;
    e.dx = dx;
    e.dy = dy;
    return e;
}

// The order of the members matters: the host refers to the page and the machine to the host, so
// each must be built after the one it uses. Every test gets a fresh set, with the clock at noon.
class WebHostTest : public ::testing::Test {
  protected:
    FakePage page;
    WebHost host{page};
    pc::PcMachine machine{host};
};

// Empty reads in a row until one waits.
constexpr int IDLE_READS = pc::IdleRule::QUIET_READS;

// Reads of the clock or the keyboard are what make the machine show its page here; writing a cell
// alone shows nothing.
TEST_F(WebHostTest, FirstReadShowsTheWholeImageThenOnlyWhatChanged) {
    machine.clockTicks();
    ASSERT_EQ(page.shown.size(), 1u);
    EXPECT_EQ(page.shown[0].changed, (std::vector<vga::PixelRect>{{0, 0, 720, 400}}));
    machine.clockTicks();
    EXPECT_EQ(page.shown.size(), 1u);

    machine.colorMemory().setCell(2, 3, 'A', makeAttribute(15, 1));
    machine.takeKey();
    ASSERT_EQ(page.shown.size(), 2u);
    // Rows and columns count from 1: row 2, column 3 lies at x = (3 - 1) * 9 = 18 and y = (2 - 1)
    // * 16 = 16.
    EXPECT_EQ(page.shown[1].changed, (std::vector<vga::PixelRect>{{18, 16, 9, 16}}));

    // Two cells far apart in one frame: the two cells, not the box round them.
    machine.colorMemory().setCell(1, 1, 'B', makeAttribute(14, 1));
    // The last cell of the page, at x = 79 * 9 = 711 and y = 24 * 16 = 384.
    machine.colorMemory().setCell(25, 80, 'C', makeAttribute(14, 1));
    machine.takeKey();
    ASSERT_EQ(page.shown.size(), 3u);
    EXPECT_EQ(page.shown[2].changed,
              (std::vector<vga::PixelRect>{{0, 0, 9, 16}, {711, 384, 9, 16}}));
    // A cell written again as it was changes nothing on the page.
    machine.colorMemory().setCell(1, 1, ' ', 0);
    // Both writes fall between two reads, so the blank is never shown and the cell ends as the
    // page already has it.
    machine.colorMemory().setCell(1, 1, 'B', makeAttribute(14, 1));
    machine.takeKey();
    EXPECT_EQ(page.shown.size(), 3u);
}

TEST_F(WebHostTest, ShownPagesCarryTheClockTick) {
    machine.clockTicks();
    const uint32_t noonTick = machine.clockTicks();
    EXPECT_EQ(page.shown[0].tick, noonTick);
    EXPECT_EQ(noonTick, ticksOfDay(NOON));
}

// The clock can't move without a wait, so the loop ends only because the machine, after enough
// quiet reads, sleeps into the next tick.
TEST_F(WebHostTest, ClockReadsInOneTickWaitForTheNextTick) {
    const uint32_t first = machine.clockTicks();
    uint32_t t = first;
    int reads = 0;
    while (t == first) {
        t = machine.clockTicks();
        ++reads;
    }
    EXPECT_EQ(t, first + 1);
    EXPECT_LE(reads, IDLE_READS);
    ASSERT_EQ(page.waits.size(), 1u);
    EXPECT_GT(page.waits[0], 0);
    // Tick starts are rounded to whole microseconds, so two of them can lie 54,926 apart, one more
    // than TICK_MICROS.
    EXPECT_LE(page.waits[0], static_cast<int64_t>(TICK_MICROS) + 1);
}

// The match loop's pattern: a start reading, then polls of the keyboard and the mouse and two
// clock readings a pass, until the tick has moved on. Every tick gives exactly one step and
// the machine waits at most once in it.
TEST_F(WebHostTest, AMatchLoopStepsOnEveryTickAndWaitsOnceInEach) {
    RegisterRecord in, out;
    // Function 3 of the DOS mouse interrupt: reads the buttons into bx and the position into cx
    // and dx.
    in.ax = 3;
    std::vector<uint32_t> steps;
    for (int step = 0; step < 20; ++step) {
        const uint32_t t0 = machine.clockTicks();
        for (;;) {
            machine.takeKey();
            machine.mouseInterrupt(in, out);
            // The PC's tick count starts again at midnight, so a smaller reading also means that
            // time has moved on. Starting from noon, this loop leaves by the other test.
            if (machine.clockTicks() < t0) break;
            if (machine.clockTicks() > t0) break;
        }
        steps.push_back(machine.clockTicks());
        // Gives each step something new to show, as a match would, so drawing is part of the
        // timing under test.
        machine.colorMemory().setCell(5, 1 + step, 0xDB, makeAttribute(14, 0));
    }
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], steps[i - 1] + 1);
    // One wait for each of the 20 steps and one to spare.
    EXPECT_LE(page.waits.size(), 21u);
}

// With no clock reading to keep up with, the wait is not cut to the next tick but runs for the
// longest idle time, or until an event. The motion at 5 s is what finally ends the loop below.
TEST_F(WebHostTest, KeyPollsWithoutTheClockWaitForAnEvent) {
    page.eventAt(NOON + 5000000, motion(9, 0));
    for (int i = 0; i < IDLE_READS; ++i) machine.takeKey();
    ASSERT_EQ(page.waits.size(), 1u);
    EXPECT_EQ(page.waits[0], static_cast<int64_t>(pc::PcMachine::LONGEST_IDLE_WAIT_MICROS));
    while (page.now < NOON + 5000000) machine.takeKey();
    EXPECT_EQ(page.now, NOON + 5000000);
    EXPECT_LE(page.waits.size(), 5u) << "a wake-up a second at most";
}

TEST_F(WebHostTest, ABlinkingCellBoundsTheWaitByTheNextBlinkTurn) {
    machine.colorMemory().setCell(1, 1, 'X', makeAttribute(7, 0, true));
    page.eventAt(NOON + 5000000, motion(9, 0));
    for (int i = 0; i < IDLE_READS; ++i) machine.takeKey();
    ASSERT_EQ(page.waits.size(), 1u);
    // Also rules out UNTIL_EVENT, which is -1: a wait without a limit would leave the blinking
    // cell standing still.
    EXPECT_GT(page.waits[0], 0);
    // 16 / 70 s is 228,571.4 microseconds, rounded up.
    EXPECT_LE(page.waits[0], 228572);  // 16 frames at 70 Hz
    EXPECT_EQ(page.shown.size(), 2u) << "the first page, then the blink turned";
}

TEST_F(WebHostTest, ReadsThatKeepFindingEventsNeverWait) {
    RegisterRecord in, out;
    in.ax = 3;
    // Three times the number of empty reads that would lead to a wait. Each read finds a fresh
    // event, so the run of empty reads never builds up.
    for (int i = 0; i < 3 * IDLE_READS; ++i) {
        page.eventAt(page.now, motion(1, 0));
        machine.mouseInterrupt(in, out);
    }
    EXPECT_TRUE(page.waits.empty());
}

// Page events, and what the program must read after them: the key, empty for none, and the shift
// state's bits.
struct KeyCase {
    const char* name;
    std::vector<PageEvent> events;
    KeyCode key;
    uint8_t shift;
};

using Kind = PageEvent::Kind;

class WebMachineKeys : public ::testing::TestWithParam<KeyCase> {};

// All events are due before the first read, so a press and its release are both in when the state
// is checked.
TEST_P(WebMachineKeys, PageKeyEventsGiveTheBiosKeyAndShiftState) {
    FakePage page;
    WebHost host(page);
    pc::PcMachine machine(host);
    for (const PageEvent& e : GetParam().events) page.eventAt(page.now, e);
    EXPECT_EQ(machine.takeKey(), GetParam().key);
    EXPECT_EQ(machine.shiftState(), GetParam().shift);
}

// The typed character wins over the key's place: KeyQ with 'a' gives "a". Keys without a character
// give an extended key or only a shift bit. In FocusLost no KEY_UP comes, and RELEASE_ALL alone
// has to clear the shift.
INSTANTIATE_TEST_SUITE_P(
    Events, WebMachineKeys,
    ::testing::Values(
        KeyCase{"Letter", {key(Kind::KEY_DOWN, pc::PC_A, U'a')}, "a", 0},
        KeyCase{"LayoutCharacter", {key(Kind::KEY_DOWN, pc::PC_Q, U'a')}, "a", 0},
        // A letter CP437 lacks types its key's US letter: й on KeyQ is q, a menu's Quit.
        KeyCase{"RussianLetterOnKeyQ", {key(Kind::KEY_DOWN, pc::PC_Q, U'й')}, "q", 0},
        KeyCase{"GreyArrow", {key(Kind::KEY_DOWN, pc::PC_DOWN)}, extendedKey(SCAN_DOWN), 0},
        KeyCase{"RightShiftHeld", {key(Kind::KEY_DOWN, pc::PC_RIGHT_SHIFT)}, "", SHIFT_BIT_RIGHT},
        KeyCase{"LeftShiftHeld", {key(Kind::KEY_DOWN, pc::PC_LEFT_SHIFT)}, "", SHIFT_BIT_LEFT},
        KeyCase{"RightCtrlAndLeftAlt",
                {key(Kind::KEY_DOWN, pc::PC_RIGHT_CTRL), key(Kind::KEY_DOWN, pc::PC_LEFT_ALT)},
                "",
                SHIFT_BIT_CTRL | SHIFT_BIT_ALT},
        KeyCase{"ShiftUp",
                {key(Kind::KEY_DOWN, pc::PC_LEFT_SHIFT), key(Kind::KEY_UP, pc::PC_LEFT_SHIFT)},
                "",
                0},
        KeyCase{"FocusLost",
                {key(Kind::KEY_DOWN, pc::PC_RIGHT_SHIFT), key(Kind::RELEASE_ALL, 0)},
                "",
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both events are taken in before the first read, when the button is already up again. The press
// must still be reported to that read, and to no later one, or a fast click would be lost or count
// twice.
TEST_F(WebHostTest, AQuickClickBetweenTwoReadsIsSeenOnce) {
    RegisterRecord in, out;
    in.ax = 3;
    page.eventAt(page.now, button(Kind::BUTTON_DOWN, 1));
    page.eventAt(page.now, button(Kind::BUTTON_UP, 1));
    machine.mouseInterrupt(in, out);
    EXPECT_EQ(out.bx, 1);
    machine.mouseInterrupt(in, out);
    EXPECT_EQ(out.bx, 0);
}

TEST_F(WebHostTest, ATapNamesItsCellForTheReadOfItsPressAlone) {
    RegisterRecord in, out;
    in.ax = 3;
    PageEvent tap;
    tap.kind = Kind::TAP;
    // 179.5 is cut to pixel 179, and 179 / 9 = 19 whole cells lie before it, hence column 20. In
    // the same way 336 / 16 = 21 gives row 22.
    tap.dx = 9 * 19 + 8.5;  // column 20
    tap.dy = 16 * 21;       // row 22
    page.eventAt(page.now, tap);
    page.eventAt(page.now, button(Kind::BUTTON_DOWN, 1));
    page.eventAt(page.now, button(Kind::BUTTON_UP, 1));
    machine.mouseInterrupt(in, out);
    EXPECT_EQ(out.bx, 1);
    const std::optional<TapCell> cell = machine.tapOfLastRead();
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->row, 22);
    EXPECT_EQ(cell->column, 20);
    // This press has no TAP before it, so the cell of the earlier tap must not stick to it.
    page.eventAt(page.now, button(Kind::BUTTON_DOWN, 1));  // the mouse's own button
    machine.mouseInterrupt(in, out);
    EXPECT_EQ(out.bx, 1);
    EXPECT_FALSE(machine.tapOfLastRead().has_value());
}

TEST_F(WebHostTest, MotionInPartsOfAPixelAddsUp) {
    RegisterRecord in, out;
    in.ax = 3;
    machine.mouseInterrupt(in, out);
    const uint16_t x0 = out.cx;
    const uint16_t y0 = out.dx;
    // Two cells right and one down, in steps of a quarter of an image pixel.
    for (int i = 0; i < 4 * 18; ++i) page.eventAt(page.now, motion(0.25, 0));
    for (int i = 0; i < 4 * 16; ++i) page.eventAt(page.now, motion(0, 0.25));
    machine.mouseInterrupt(in, out);
    // The mouse interrupt counts 8 units to a cell in both directions: two cells give 16, and one
    // cell down gives 8.
    EXPECT_EQ(out.cx, x0 + 16);
    EXPECT_EQ(out.dx, y0 + 8);
}

// Nothing is read before the end, so the one page shown comes from endProgram() itself.
TEST_F(WebHostTest, EndShowsTheLastPageAndEndsThroughThePage) {
    machine.colorMemory().setCell(24, 1, 'Q', makeAttribute(7, 0));
    try {
        machine.endProgram(0);
        FAIL() << "endProgram returned";
    } catch (const PageEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    ASSERT_EQ(page.shown.size(), 1u);
}

TEST_F(WebHostTest, GamepadEventsActAsTheBoundKeysAndEnterAndEscape) {
    GamepadKeys keys;
    // Entry 1 answers to up and entry 7 to down and right, as the two directions sent below show.
    keys[1] = "w";
    keys[7] = shiftKey(SHIFT_CTRL);
    machine.bindGamepad(2, keys);
    PageEvent up;
    up.kind = Kind::PAD_DIRECTION;
    up.code = 2;
    up.dy = -1;
    page.eventAt(NOON, up);
    // Copied from `up` so that it keeps the kind and the pad number; only the direction changes.
    PageEvent downRight = up;
    downRight.dx = 1;
    downRight.dy = 1;
    PageEvent a;
    a.kind = Kind::PAD_BUTTON_DOWN;
    a.code = 2;
    a.buttons = 1;
    PageEvent aUp = a;
    aUp.kind = Kind::PAD_BUTTON_UP;
    EXPECT_EQ(machine.takeKey(), "w");
    page.eventAt(page.now, downRight);
    // No takeKey() comes between: reading the shift state takes in waiting events too. A direction
    // bound to Ctrl acts as a held shift key and types nothing.
    EXPECT_EQ(machine.shiftState(), SHIFT_BIT_CTRL);
    page.eventAt(page.now, a);
    page.eventAt(page.now, aUp);
    EXPECT_EQ(machine.takeKey(), "\r");
    // Neither the release of A nor the direction still held types another key.
    EXPECT_EQ(machine.takeKey(), "");
}

}  // namespace
}  // namespace quorx::web
