#include "platform/terminal/mouse_reports.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/decoder_test_support.h"
#include "support/mouse_calls.h"

namespace quorx::terminal {
namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 2;
constexpr int NONE = 3;

// A motion to (column, row), or with a button a press or a release there.
MouseReport at(int column, int row, int button = NONE, bool press = true) {
    using Kind = MouseReport::Kind;
    return MouseReport{.column = column,
                       .row = row,
                       .kind = button == NONE ? Kind::MOTION
                               : press        ? Kind::PRESS
                                              : Kind::RELEASE,
                       .button = button};
}

// The machine's mouse as the terminal's reports move it.
struct MouseFromReports {
    pc::PcInput input{TERMINAL_MOUSE_STEPS};
    void onReport(const MouseReport& report) { feedMouseReport(report, input); }
    void forgetCell() { input.pointerLost(); }
    void interrupt(const RegisterRecord& in, RegisterRecord& out) {
        input.mouse().interrupt(in, out);
    }
};

using mousetest::read;
using mousetest::Reading;
using mousetest::setPosition;

TEST(MouseFromReports, TheFirstReportOnlyFixesWhereThePointerIs) {
    MouseFromReports mouse;
    setPosition(mouse, 320, 96);
    mouse.onReport(at(70, 3));
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
}

TEST(MouseFromReports, EachCellCrossedMovesEightPixels) {
    MouseFromReports mouse;
    setPosition(mouse, 320, 96);
    mouse.onReport(at(10, 10));
    mouse.onReport(at(13, 9));
    EXPECT_EQ(read(mouse), (Reading{0, 344, 88}));
    mouse.onReport(at(5, 12));
    EXPECT_EQ(read(mouse), (Reading{0, 280, 112}));
}

TEST(MouseFromReports, ForgettingTheCellMakesTheNextReportFixItAgain) {
    MouseFromReports mouse;
    setPosition(mouse, 320, 96);
    mouse.onReport(at(10, 10));
    mouse.forgetCell();
    mouse.onReport(at(40, 20));  // the page moved on screen: no jump
    mouse.onReport(at(41, 20));
    EXPECT_EQ(read(mouse), (Reading{0, 328, 96}));
}

TEST(MouseFromReports, FunctionFourPutsThePointerAnywhere) {
    MouseFromReports mouse;
    mouse.onReport(at(1, 1));
    setPosition(mouse, 16, 184);
    mouse.onReport(at(2, 1));  // no terminal can move the real pointer: motion goes on from here
    EXPECT_EQ(read(mouse), (Reading{0, 24, 184}));
}

TEST(MouseFromReports, ReportsPastTheDriversRangeAreHeldToIt) {
    MouseFromReports mouse;
    setPosition(mouse, 620, 180);
    mouse.onReport(at(1, 1));
    mouse.onReport(at(200, 100));  // a wide terminal
    EXPECT_EQ(read(mouse), (Reading{0, 632, 192}));
    mouse.onReport(at(199, 99));  // the way back starts at the edge
    EXPECT_EQ(read(mouse), (Reading{0, 624, 184}));
}

TEST(MouseFromReports, ButtonsFollowPressesAndReleases) {
    MouseFromReports mouse;
    mouse.onReport(at(5, 5, LEFT, true));
    EXPECT_EQ(read(mouse).buttons, 1);
    mouse.onReport(at(5, 5, RIGHT, true));
    EXPECT_EQ(read(mouse).buttons, 3);
    mouse.onReport(at(5, 5, LEFT, false));
    EXPECT_EQ(read(mouse).buttons, 2);
    mouse.onReport(at(5, 5, RIGHT, false));
    EXPECT_EQ(read(mouse).buttons, 0);
    mouse.onReport(at(5, 5, 1, true));  // the middle button is not the program's
    EXPECT_EQ(read(mouse).buttons, 0);
}

TEST(MouseFromReports, MotionNeverPressesOrReleases) {
    MouseFromReports mouse;
    mouse.onReport(at(5, 5, LEFT, true));
    mouse.onReport(at(6, 5));  // dragging
    EXPECT_EQ(read(mouse).buttons, 1);
    EXPECT_EQ(read(mouse).buttons, 1);
    mouse.onReport(at(6, 5, LEFT, false));
    mouse.onReport(at(7, 5));
    EXPECT_EQ(read(mouse).buttons, 0);
}

TEST(MouseFromReports, AReleaseThatDoesNotSayWhichReleasesAll) {
    MouseFromReports mouse;
    mouse.onReport(at(5, 5, LEFT, true));
    mouse.onReport(at(5, 5, RIGHT, true));
    EXPECT_EQ(read(mouse).buttons, 3);
    mouse.onReport(MouseReport{.column = 5,
                               .row = 5,
                               .kind = MouseReport::Kind::RELEASE,
                               .button = MouseReport::UNKNOWN_BUTTON});  // X10's release
    EXPECT_EQ(read(mouse).buttons, 0);
}

// The reports rxvt-unicode sends, through the decoder, one read of the terminal at a time with
// a read of the driver after each: every click is seen once and motion adds none.
TEST(MouseFromReports, RxvtUnicodeMotionAfterAClickIsNoClick) {
    struct Step {
        std::string_view bytes;
        uint16_t buttons;
    };
    const Step steps[] = {
        {"\x1b[<35;29;15M", 0},                 // motion before any button
        {"\x1b[<0;29;16M\x1b[<0;29;16m", 1},    // a left click
        {"\x1b[<32;29;17M", 0},                 // motion: 32 names the left button, up
        {"\x1b[<32;29;18M\x1b[<32;29;19M", 0},  // more of it
        {"\x1b[<2;29;21M", 2},                  // a right press
        {"\x1b[<34;29;22M", 2},                 // dragged with it held
        {"\x1b[<2;29;22m", 0},                  // released
        {"\x1b[<34;29;23M", 0},                 // motion: 34 names the right button, up
    };
    InputDecoder decoder;
    MouseFromReports mouse;
    setPosition(mouse, 232, 112);
    uint64_t now = testing::START_MS;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::describeBytes(step.bytes));
        std::vector<InputEvent> events;
        decoder.feed(testing::bytesOf(step.bytes), now += 50, events);
        for (const InputEvent& e : events) mouse.onReport(e.mouse);
        EXPECT_EQ(read(mouse).buttons, step.buttons);
    }
    EXPECT_EQ(read(mouse), (Reading{0, 232, 176})) << "and the pointer moved by the cells crossed";
}

// Reports that all come in one read of the terminal, before the program's next mouse read: the
// buttons of that read and of the one after it.
TEST(MouseFromReports, APressIsSeenByTheNextReadEvenWhenItsReleaseCameToo) {
    struct Case {
        const char* name;
        std::vector<MouseReport> reports;
        uint16_t firstRead, secondRead;
    };
    const Case cases[] = {
        {"quick left click", {at(5, 5, LEFT, true), at(5, 5, LEFT, false)}, 1, 0},
        {"quick right click", {at(5, 5, RIGHT, true), at(5, 5, RIGHT, false)}, 2, 0},
        {"click then motion", {at(5, 5, LEFT, true), at(5, 5, LEFT, false), at(6, 5)}, 1, 0},
        {"motion then click", {at(4, 5), at(5, 5, LEFT, true), at(5, 5, LEFT, false)}, 1, 0},
        {"two clicks: one press",
         {at(5, 5, LEFT, true), at(5, 5, LEFT, false), at(5, 5, LEFT, true), at(5, 5, LEFT, false)},
         1,
         0},
        {"a click and a held button",
         {at(5, 5, RIGHT, true), at(5, 5, LEFT, true), at(5, 5, LEFT, false)},
         3,
         2},
        {"held from before", {at(5, 5, LEFT, true)}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseFromReports mouse;
        for (const MouseReport& report : c.reports) mouse.onReport(report);
        EXPECT_EQ(read(mouse).buttons, c.firstRead);
        EXPECT_EQ(read(mouse).buttons, c.secondRead);
        EXPECT_EQ(read(mouse).buttons, c.secondRead);  // never a second click
    }
}

TEST(MouseFromReports, AQuickClickInThePassOfAMotionGivesBothToOneRead) {
    MouseFromReports mouse;
    setPosition(mouse, 320, 96);
    mouse.onReport(at(10, 10));
    read(mouse);
    mouse.onReport(at(12, 10));
    mouse.onReport(at(12, 10, LEFT, true));
    mouse.onReport(at(12, 10, LEFT, false));
    mouse.onReport(at(12, 11));
    EXPECT_EQ(read(mouse), (Reading{1, 336, 104}));
    EXPECT_EQ(read(mouse), (Reading{0, 336, 104}));
}

}  // namespace
}  // namespace quorx::terminal
