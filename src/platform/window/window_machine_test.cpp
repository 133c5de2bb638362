#include "platform/window/window_machine.h"

#include <gtest/gtest.h>

#include "platform/pc_clock.h"
#include "platform/pixels/vga_palette.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_test_support.h"

namespace quorx::window {
namespace {

class WindowMachineTest : public ::testing::Test {
  protected:
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static void pushWindowEvent(uint8_t which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        push(e);
    }
    static void pushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void pushButton(uint32_t type, uint8_t button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Function 3: buttons, x, y.
    std::array<uint16_t, 3> readMouse() {
        RegisterRecord in, out;
        in.ax = 3;
        machine.mouseInterrupt(in, out);
        return {out.bx, out.cx, out.dx};
    }
    int exitStatusOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const WindowExit& e) {
            return e.status;
        }
        ADD_FAILURE() << "the program did not end";
        return -1;
    }

    DummyVideo dummyVideo;
    WindowMachine machine;
};

TEST_F(WindowMachineTest, PushedKeyEventsReachTheTypeAheadBuffer) {
    push(keyDown(SDL_SCANCODE_H, SDLK_h));
    push(textInput("h"));
    push(keyUp(SDL_SCANCODE_H, SDLK_h));
    push(keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN));
    EXPECT_EQ(machine.takeKey(), "h");
    EXPECT_EQ(machine.takeKey(), extendedKey(SCAN_DOWN));
    EXPECT_EQ(machine.takeKey(), "");
}

TEST_F(WindowMachineTest, ShiftStateFollowsTheKeysHeld) {
    push(keyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT));
    EXPECT_EQ(machine.shiftState(), SHIFT_BIT_RIGHT);
    EXPECT_EQ(machine.takeKey(), "");  // a shift key alone types nothing
    push(keyDown(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_RSHIFT | KMOD_LCTRL));
    EXPECT_EQ(machine.shiftState(), SHIFT_BIT_RIGHT | SHIFT_BIT_CTRL);
    push(keyUp(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_LCTRL));
    EXPECT_EQ(machine.shiftState(), SHIFT_BIT_CTRL);
    // The key-ups of what is held go elsewhere once the window loses the keyboard.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(machine.shiftState(), 0);
}

TEST_F(WindowMachineTest, ClosingTheWindowEndsWithZero) {
    push(SDL_Event{.type = SDL_QUIT});
    EXPECT_EQ(exitStatusOf([&] { machine.takeKey(); }), 0);
}

TEST_F(WindowMachineTest, TheWindowsCloseEventEndsWithZeroDuringAWait) {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(exitStatusOf([&] {
                  for (;;) machine.clockTicks();
              }),
              0);
}

TEST_F(WindowMachineTest, CtrlCEndsAsInATerminal) {
    push(keyDown(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL));
    push(keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL));
    EXPECT_EQ(exitStatusOf([&] { machine.shiftState(); }), 130);
}

TEST_F(WindowMachineTest, EndingWithAnErrorStatusEndsAtOnce) {
    EXPECT_EQ(exitStatusOf([&] { machine.endProgram(3); }), 3);
}

// Clicks every interval until the timer is removed: on a slow machine the first click may come
// before the farewell shows, and such a click does not answer it.
uint32_t pushClickLater(uint32_t interval, void*) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    return interval;
}

TEST_F(WindowMachineTest, FarewellStaysUntilAClick) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    machine.colorMemory().setCell(1, 1, 0xDB, makeAttribute(14, 1));
    // Typed before the farewell showed: not an answer to it.
    push(keyDown(SDL_SCANCODE_A, SDLK_a));
    SDL_Delay(2);
    const SDL_TimerID timer = SDL_AddTimer(50, pushClickLater, nullptr);
    EXPECT_EQ(exitStatusOf([&] { machine.endProgram(0); }), 0);
    SDL_RemoveTimer(timer);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    const Screenshot shot = readScreen(machine.window().sdl());
    const pixels::Viewport v = machine.window().viewport();
    EXPECT_EQ(shot.at(v.x + 3, v.y + 3), 0xFF000000u | pixels::VGA_RGB[14]);
}

TEST_F(WindowMachineTest, PageIsShownOnReadsOnlyWhenItChanged) {
    machine.pump(0);  // the window's own events of being shown
    machine.takeKey();
    EXPECT_FALSE(machine.present());
    machine.colorMemory().setCell(25, 80, 'A', makeAttribute(15, 4));
    machine.takeKey();
    EXPECT_FALSE(machine.present());  // the read showed it
    const Screenshot shot = readScreen(machine.window().sdl());
    const pixels::Viewport v = machine.window().viewport();
    // The cell's bottom-right pixel is the ninth column: background for a letter.
    EXPECT_EQ(shot.at(v.x + 719, v.y + 399), 0xFF000000u | pixels::VGA_RGB[4]);
    // Uncovered: the read that takes the event leaves the drawing to the next one.
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    machine.takeKey();
    EXPECT_TRUE(machine.present());
    EXPECT_FALSE(machine.present());
}

TEST_F(WindowMachineTest, PointerMotionMovesTheVirtualPositionACellAtATime) {
    RegisterRecord in, out;
    machine.mouseInterrupt(in, out);  // reset: present, at (320, 96)
    EXPECT_EQ(out.ax, 0xFFFF);
    pushMotion(100, 100);  // the first position only says where the pointer is
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 320, 96}));
    pushMotion(100 + 9 * 3, 100 - 16 * 2);  // three cells right, two up
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 344, 80}));
    pushMotion(100 + 9 * 3 + 8, 100 - 16 * 2);  // less than a cell more: no change yet
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 344, 80}));
    // Far past the corner: the pointer is held to the image's edge (15 cells left, 20 down),
    // the position to the driver's range.
    pushMotion(-5000, 5000);
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 224, 192}));
}

TEST_F(WindowMachineTest, AQuickClickIsSeenByTheNextRead) {
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
    EXPECT_EQ(readMouse()[0], 2);
    EXPECT_EQ(readMouse()[0], 0);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    EXPECT_EQ(readMouse()[0], 1);
    EXPECT_EQ(readMouse()[0], 1);                                // still held
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10);  // no such button on the PC
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    EXPECT_EQ(readMouse()[0], 0);
}

void setPosition(WindowMachine& machine, uint16_t x, uint16_t y) {
    RegisterRecord in, out;
    in.ax = 4;
    in.cx = x;
    in.dx = y;
    machine.mouseInterrupt(in, out);
}

TEST_F(WindowMachineTest, ANewPositionTakesThePointerAlongWhenItIsOverTheWindow) {
    pushMotion(100, 100);  // the pointer comes over the window
    readMouse();
    setPosition(machine, 16, 24);  // cell (3, 4): image pixel (18, 48), where the pointer goes
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 16, 24}));
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 18);
    EXPECT_EQ(y, 48);
    pushMotion(18 + 9, 48 + 16);  // and motion from there moves it on
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 24, 32}));
}

TEST_F(WindowMachineTest, ANewPositionAwayFromTheWindowWaitsForThePointerToComeBack) {
    pushMotion(100, 100);
    readMouse();
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    setPosition(machine, 16, 24);
    pushMotion(300, 300);  // back over the window: only where it is
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 16, 24}));
    pushMotion(300 + 9, 300 + 16);
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 24, 32}));
}

TEST_F(WindowMachineTest, WhileTheClockAndTheMouseAreReadThePointerMovesByMotionAlone) {
    pushMotion(400, 200);
    RegisterRecord in, out;
    machine.mouseInterrupt(in, out);  // reset: (320, 96)
    machine.clockTicks();
    readMouse();  // a match: the clock and the mouse read, the pointer over the window
    const auto moveRight = [&](int pixels) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 700;  // always at the edge: only the motion counts
        e.motion.y = 200;
        e.motion.xrel = pixels;
        push(e);
    };
    moveRight(36);  // four cells
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 352, 96}));
    setPosition(machine, 320, 96);  // re-centred by the game: the next motion goes on from there
    machine.clockTicks();
    moveRight(9 * 3);
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 344, 96}));
}

TEST_F(WindowMachineTest, ClockMovesInWholeTicksOfTheDay) {
    const uint32_t first = machine.clockTicks();
    // A third read with nothing between waits for the next tick (or an event): a few reads see
    // the clock move on by one.
    uint32_t next = first;
    for (int i = 0; i < 4 && next == first; ++i) next = machine.clockTicks();
    EXPECT_LT(first, TICKS_PER_DAY);
    EXPECT_TRUE(next == first + 1 || (first == TICKS_PER_DAY - 1 && next == 0)) << first << next;
}

// The next two read the real clock, and a busy machine may keep the test from running for longer
// than a tick at any moment, which looks like a wait. A machine that waits does so on every try;
// a test held up is held up on one try now and then: so each passes if one of a few tries does.
constexpr int CLOCK_TRIES = 5;

TEST_F(WindowMachineTest, ClockReadAfterOtherWorkDoesNotWaitForTheNextTick) {
    // The first drawing and the window's own events out of the way first.
    machine.colorMemory().setCell(1, 1, 'x', 7);
    machine.pump(0);
    machine.present();
    const auto oneTry = [&](int i) {
        // At the start of a fresh tick, so that the reads fall in it.
        const uint32_t before = ticksOfDay(localMicrosSinceMidnight());
        while (ticksOfDay(localMicrosSinceMidnight()) == before) SDL_Delay(1);
        const uint32_t seen = machine.clockTicks();
        machine.colorMemory().setCell(1, 1, static_cast<uint8_t>('a' + i), 7);  // a step drawn
        const uint32_t first = machine.clockTicks();
        const uint32_t second = machine.clockTicks();  // a wait's two reads of a pass
        return first == seen && second == seen;
    };
    bool once = false;
    for (int i = 0; i < CLOCK_TRIES && !once; ++i) once = oneTry(i);
    EXPECT_TRUE(once) << "every try waited for the next tick";
}

TEST_F(WindowMachineTest, ReadsWaitForTheNextTickUnlessALoopOfTheClockHasOneToSee) {
    EXPECT_GT(machine.idleWaitMs(), 0);  // the clock never read: an idle keyboard loop
    const auto oneTry = [&] {
        const uint32_t seen = machine.clockTicks();
        const bool waitsBefore = machine.idleWaitMs() > 0;  // nothing new before the next tick
        while (ticksOfDay(localMicrosSinceMidnight()) == seen) SDL_Delay(2);
        const bool noWaitAfter = machine.idleWaitMs() == 0;  // a tick the reader has not seen
        machine.clockTicks();
        const bool waitsAgain = machine.idleWaitMs() > 0;
        return waitsBefore && noWaitAfter && waitsAgain;
    };
    bool once = false;
    for (int i = 0; i < CLOCK_TRIES && !once; ++i) once = oneTry();
    EXPECT_TRUE(once);
}

}  // namespace
}  // namespace quorx::window
