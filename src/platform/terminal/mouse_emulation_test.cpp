/*
 * Checks how a series of terminal mouse reports shows up in the DOS driver's readings. The local
 * EmulatedMouse passes reports through feedMouseReport into a PcInput and sends driver calls to
 * that object's mouse. Tests place the pointer with setPosition, feed reports, and compare
 * buttons, x and y from read. Reading is itself a step in the sequence, since a press that is
 * already over shows in one read and is then gone.
 */
#include "platform/terminal/mouse_emulation.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/mouse_calls.h"

namespace quorx::terminal {
namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 2;
constexpr int NONE = 3;

// Left at its default, the button is NONE and the report is a motion; with a button, `press` tells
// a press from a release.
MouseReport at(int column, int row, int button = NONE, bool press = true) {
    return MouseReport{
        .column = column, .row = row, .button = button, .press = press, .motion = button == NONE};
}

// The machine's mouse as the terminal's reports move it.
struct EmulatedMouse {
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

TEST(EmulatedMouse, TheFirstReportOnlyFixesWhereThePointerIs) {
    EmulatedMouse mouse;
    setPosition(mouse, 320, 96);
    // A cell far from the position just set: taken as a place, or as a movement from cell 0, it
    // would shift the reading.
    mouse.onReport(at(70, 3));
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
}

// Three cells right and one up give 320 + 24 = 344 and 96 - 8 = 88. Then eight left and three down
// give 344 - 64 = 280 and 88 + 24 = 112, counted from the last report, not the first.
TEST(EmulatedMouse, EachCellCrossedMovesEightPixels) {
    EmulatedMouse mouse;
    setPosition(mouse, 320, 96);
    mouse.onReport(at(10, 10));
    mouse.onReport(at(13, 9));
    EXPECT_EQ(read(mouse), (Reading{0, 344, 88}));
    mouse.onReport(at(5, 12));
    EXPECT_EQ(read(mouse), (Reading{0, 280, 112}));
}

// Without forgetting, the step from (10, 10) to (40, 20) would add 240 and 80 pixels. Only the one
// cell after it counts, so x ends at 328.
TEST(EmulatedMouse, ForgettingTheCellMakesTheNextReportFixItAgain) {
    EmulatedMouse mouse;
    setPosition(mouse, 320, 96);
    mouse.onReport(at(10, 10));
    mouse.forgetCell();
    mouse.onReport(at(40, 20));  // the page moved on screen: no jump
    mouse.onReport(at(41, 20));
    EXPECT_EQ(read(mouse), (Reading{0, 328, 96}));
}

TEST(EmulatedMouse, FunctionFourPutsThePointerAnywhere) {
    EmulatedMouse mouse;
    mouse.onReport(at(1, 1));
    // Setting the position leaves the remembered cell at (1, 1), so the next report is one cell
    // right of it: 16 + 8 = 24.
    setPosition(mouse, 16, 184);
    mouse.onReport(at(2, 1));  // no terminal can move the real pointer: motion goes on from here
    EXPECT_EQ(read(mouse), (Reading{0, 24, 184}));
}

// The 199 cells across would be 1592 pixels, far past the last column at 632. What goes beyond the
// edge is dropped, not stored up, so one cell back at once gives 632 - 8 = 624, and 192 - 8 = 184
// for the row.
TEST(EmulatedMouse, ReportsPastTheDriversRangeAreHeldToIt) {
    EmulatedMouse mouse;
    setPosition(mouse, 620, 180);
    mouse.onReport(at(1, 1));
    mouse.onReport(at(200, 100));  // a wide terminal
    EXPECT_EQ(read(mouse), (Reading{0, 632, 192}));
    mouse.onReport(at(199, 99));  // the way back starts at the edge
    EXPECT_EQ(read(mouse), (Reading{0, 624, 184}));
}

// The reading's button mask has 1 for left and 2 for right, so both held read as 3, and letting go
// of one leaves the other's bit. The terminal's own button numbers are different: 0 is left and 2
// is right.
TEST(EmulatedMouse, ButtonsFollowPressesAndReleases) {
    EmulatedMouse mouse;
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

TEST(EmulatedMouse, MotionWithNoButtonMeansAllAreUp) {
    EmulatedMouse mouse;
    mouse.onReport(at(5, 5, LEFT, true));
    mouse.onReport(
        MouseReport{.column = 6, .row = 5, .button = LEFT, .press = true, .motion = true});
    EXPECT_EQ(read(mouse).buttons, 1);  // dragging
    mouse.onReport(at(7, 5));           // its release was lost outside the window
    EXPECT_EQ(read(mouse).buttons, 0);
}

// Reports that all come in one read of the terminal, before the program's next mouse read: the
// buttons of that read and of the one after it.
TEST(EmulatedMouse, APressIsSeenByTheNextReadEvenWhenItsReleaseCameToo) {
    struct Case {
        const char* name;
        std::vector<MouseReport> reports;
        // The expected button masks. Any press since the last read shows in the first; the second
        // shows only what is still held.
        uint16_t firstRead, secondRead;
    };
    // In the row with a click and a held button, the first read gives 2 + 1 = 3 and the second 2,
    // as the right button was never released. Two quick clicks show as a single press, because the
    // mask holds no count.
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
        // A new mouse for each row, so that no held button or remembered cell carries over.
        EmulatedMouse mouse;
        for (const MouseReport& report : c.reports) mouse.onReport(report);
        EXPECT_EQ(read(mouse).buttons, c.firstRead);
        EXPECT_EQ(read(mouse).buttons, c.secondRead);
        EXPECT_EQ(read(mouse).buttons, c.secondRead);  // never a second click
    }
}

// Two cells right before the click and one down after it add up to 336 and 104, all in the one
// read that also shows the press. The second read keeps the position but has no button left.
TEST(EmulatedMouse, AQuickClickInThePassOfAMotionGivesBothToOneRead) {
    EmulatedMouse mouse;
    setPosition(mouse, 320, 96);
    mouse.onReport(at(10, 10));
    // Ends the first interval between reads, so the reports below all belong to the next one.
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
