#include "platform/window/window_host.h"

#include <gtest/gtest.h>

#include "platform/pc/pc_machine.h"
#include "platform/vga/vga_palette.h"
#include "support/window_test_support.h"

namespace quorx::window {
namespace {

class WindowHostTest : public ::testing::Test {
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
        } catch (const pc::ProgramExit& e) {
            return e.status;
        }
        ADD_FAILURE() << "the program did not end";
        return -1;
    }

    DummyVideo dummyVideo;
    WindowHost host;
    pc::PcMachine machine{host};
};

TEST_F(WindowHostTest, PushedKeyEventsReachTheTypeAheadBuffer) {
    push(keyDown(SDL_SCANCODE_H, SDLK_h));
    push(textInput("h"));
    push(keyUp(SDL_SCANCODE_H, SDLK_h));
    push(keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN));
    EXPECT_EQ(machine.takeKey(), "h");
    EXPECT_EQ(machine.takeKey(), extendedKey(SCAN_DOWN));
    EXPECT_EQ(machine.takeKey(), "");
}

// A letter CP437 lacks types what its physical key types on a US keyboard: й on Q is q (the
// main menu's Quit); a layout's letter that CP437 has stays itself.
TEST_F(WindowHostTest, ALetterThePcLacksTypesItsKeysUsLetter) {
    push(keyDown(SDL_SCANCODE_Q, SDLK_q));
    push(textInput("\xD0\xB9"));  // й
    push(keyDown(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON));
    push(textInput("\xC3\xB6"));  // ö
    EXPECT_EQ(machine.takeKey(), "q");
    EXPECT_EQ(machine.takeKey(), KeyCode(1, static_cast<char>(0x94)));
}

TEST_F(WindowHostTest, ShiftStateFollowsTheKeysHeld) {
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

TEST_F(WindowHostTest, ClosingTheWindowEndsWithZero) {
    push(SDL_Event{.type = SDL_QUIT});
    EXPECT_EQ(exitStatusOf([&] { machine.takeKey(); }), 0);
}

TEST_F(WindowHostTest, TheWindowsCloseEventEndsWithZeroDuringAWait) {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(exitStatusOf([&] {
                  for (;;) machine.clockTicks();
              }),
              0);
}

TEST_F(WindowHostTest, CtrlCEndsAsInATerminal) {
    push(keyDown(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL));
    push(keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL));
    EXPECT_EQ(exitStatusOf([&] { machine.shiftState(); }), 130);
}

TEST_F(WindowHostTest, EndingWithAnErrorStatusEndsAtOnce) {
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

TEST_F(WindowHostTest, FarewellStaysUntilAClick) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    machine.colorMemory().setCell(1, 1, 0xDB, makeAttribute(14, 1));
    // Typed before the farewell showed: not an answer to it.
    push(keyDown(SDL_SCANCODE_A, SDLK_a));
    SDL_Delay(2);
    const SDL_TimerID timer = SDL_AddTimer(50, pushClickLater, nullptr);
    EXPECT_EQ(exitStatusOf([&] { machine.endProgram(0); }), 0);
    SDL_RemoveTimer(timer);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    const Screenshot shot = readScreen(host.window().sdl());
    const vga::Viewport v = host.window().viewport();
    EXPECT_EQ(shot.at(v.x + 3, v.y + 3), 0xFF000000u | vga::VGA_RGB[14]);
}

TEST_F(WindowHostTest, AReadShowsWhatChangedOnThePage) {
    machine.takeKey();
    machine.colorMemory().setCell(25, 80, 'A', makeAttribute(15, 4));
    machine.takeKey();
    const Screenshot shot = readScreen(host.window().sdl());
    const vga::Viewport v = host.window().viewport();
    // The cell's bottom-right pixel is the ninth column: background for a letter.
    EXPECT_EQ(shot.at(v.x + 719, v.y + 399), 0xFF000000u | vga::VGA_RGB[4]);
}

TEST_F(WindowHostTest, PointerMotionMovesTheVirtualPositionACellAtATime) {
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

TEST_F(WindowHostTest, AQuickClickIsSeenByTheNextRead) {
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

// A finger on a touch screen comes as SDL's touch mouse (SDL_FINGERDOWN and SDL_FINGERUP give
// these button events, which SDL_TOUCH_MOUSEID marks): its press is a tap on the cell it
// landed on. The mouse's own press is none.
TEST_F(WindowHostTest, AFingersPressIsATapOnTheCellUnderIt) {
    const auto pushTouchButton = [](uint32_t type, uint32_t which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    };
    const int x = 9 * 19 + 4, y = 16 * 21 + 4;  // column 20, row 22 of the 720 x 400 picture
    pushTouchButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, x, y);
    pushTouchButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, x, y);
    EXPECT_EQ(readMouse()[0], 1);
    const std::optional<TapCell> tap = machine.tapOfLastRead();
    ASSERT_TRUE(tap.has_value());
    EXPECT_EQ(tap->row, 22);
    EXPECT_EQ(tap->column, 20);
    EXPECT_EQ(readMouse()[0], 0);
    EXPECT_FALSE(machine.tapOfLastRead().has_value());
    pushTouchButton(SDL_MOUSEBUTTONDOWN, 0, x, y);
    pushTouchButton(SDL_MOUSEBUTTONUP, 0, x, y);
    EXPECT_EQ(readMouse()[0], 1);
    EXPECT_FALSE(machine.tapOfLastRead().has_value());
}

void setPosition(Machine& machine, uint16_t x, uint16_t y) {
    RegisterRecord in, out;
    in.ax = 4;
    in.cx = x;
    in.dx = y;
    machine.mouseInterrupt(in, out);
}

// Menus re-centre the mouse near the top and bottom rows, as on the PC: that moves the driver's
// position, never the system pointer, which stays free to leave the window.
TEST_F(WindowHostTest, InMenusANewPositionMovesTheDriverAndNeverTheSystemPointer) {
    pushMotion(100, 100);  // the pointer comes over the window
    readMouse();
    int beforeX = 0, beforeY = 0;
    SDL_GetMouseState(&beforeX, &beforeY);
    setPosition(machine, 16, 24);
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 16, 24}));
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, beforeX);
    EXPECT_EQ(y, beforeY);
    pushMotion(100 + 9, 100 + 16);  // motion from where the pointer is moves the position on
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 24, 32}));
}

TEST_F(WindowHostTest, ANewPositionAwayFromTheWindowWaitsForThePointerToComeBack) {
    pushMotion(100, 100);
    readMouse();
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    setPosition(machine, 16, 24);
    pushMotion(300, 300);  // back over the window: only where it is
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 16, 24}));
    pushMotion(300 + 9, 300 + 16);
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 24, 32}));
}

TEST_F(WindowHostTest, WhileAMatchSteersByTheMouseThePointerMovesByMotionAlone) {
    pushMotion(400, 200);
    RegisterRecord in, out;
    machine.mouseInterrupt(in, out);  // reset: (320, 96)
    machine.mouseSteering(true);      // a match with a human snake 1
    readMouse();
    const auto moveRight = [&](int pixels) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 700;  // always at the edge: only the motion counts
        e.motion.y = 200;
        e.motion.xrel = pixels;
        push(e);
    };
    moveRight(36);  // four cells
    machine.clockTicks();
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 352, 96}));
    setPosition(machine, 320, 96);  // re-centred by the game: the next motion goes on from there
    machine.clockTicks();
    moveRight(9 * 3);
    EXPECT_EQ(readMouse(), (std::array<uint16_t, 3>{0, 344, 96}));
}

// A controller as SDL's virtual joystick: its buttons and axes in the game controller's order.
class VirtualPad {
  public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    bool attached() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, int16_t value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, value);
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(WindowHostTest, AGameControllerActsAsPlayerOnesKeysAndAAndBAsEnterAndEscape) {
    GamepadKeys keys;
    constexpr uint8_t KEYPAD[] = {SCAN_HOME,  SCAN_UP,  SCAN_PGUP, SCAN_LEFT,
                                  SCAN_RIGHT, SCAN_END, SCAN_DOWN, SCAN_PGDN};
    for (int i = 0; i < 8; ++i) keys[i] = extendedKey(KEYPAD[i]);
    machine.bindGamepad(1, keys);
    // The dummy driver's window never has the focus, which a pad's events otherwise need.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    // Reads until a key comes: each read takes the events SDL has made of the pad's state.
    const auto nextKey = [&] {
        for (int i = 0; i < 20; ++i)
            if (KeyCode k = machine.takeKey(); !k.empty()) return k;
        return KeyCode();
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(machine.takeKey(), "") << "plugged in: nothing typed";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(nextKey(), extendedKey(SCAN_UP));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // the stick, left
    EXPECT_EQ(nextKey(), extendedKey(SCAN_LEFT));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // and down: the diagonal
    EXPECT_EQ(nextKey(), extendedKey(SCAN_END));
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(nextKey(), "\r");
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(nextKey(), "\x1b");
}

}  // namespace
}  // namespace quorx::window
