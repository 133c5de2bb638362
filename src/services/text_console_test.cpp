/*
 * Runs the console on a fake machine, whose page, keys, mouse-free input and clock the tests set
 * and read directly. Printing tests place the cursor, print, and then compare cells and cursor;
 * clock tests move the fake time and count ticks. The last test needs no console and checks the
 * fake's key buffer itself.
 */
#include "services/text_console.h"

#include <gtest/gtest.h>

#include "fake/fake_machine.h"

namespace quorx {
namespace {

struct ConsoleTest : ::testing::Test {
    fake::FakeMachine machine;
    // The console holds a reference to the machine, so the machine must be declared, and thus
    // built, first.
    TextConsole console{machine};
};

TEST_F(ConsoleTest, PrintTextLeavesCursorAfterTextAndWrapsPastColumn80) {
    console.setColor(14, 1);
    console.setCursor(3, 78);
    // The letters a, b and c fill columns 78 to 80; d finds the cursor at 81, wraps to row 4,
    // column 1, and leaves it at column 2.
    console.printText("abcd");
    EXPECT_EQ(machine.text(3, 78, 3), "abc");
    EXPECT_EQ(machine.text(4, 1, 1), "d");
    EXPECT_EQ(machine.attribute(4, 1), 0x1E);
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 2);
}

TEST_F(ConsoleTest, BlinkingForegroundAndOnlyLowBackgroundBitsShow) {
    console.setColor(30, 9);  // yellow blinking on bright blue: the background shows as blue
    console.setCursor(1, 1);
    console.printText("x");
    // Foreground 30 is 16 + 14, blinking yellow, and background 9 keeps only 9 & 7 = 1, so the
    // attribute is 0x9E.
    EXPECT_EQ(machine.attribute(1, 1), 0x80 | 0x10 | 14);
}

TEST_F(ConsoleTest, PrintLineGoesToColumnOneOfNextRow) {
    console.setCursor(5, 10);
    console.printLine("hi");
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleTest, IntegersHaveSignOrBlankAndPrintIntegerATrailingBlank) {
    EXPECT_EQ(TextConsole::integerText(7), " 7");
    EXPECT_EQ(TextConsole::integerText(-12), "-12");
    console.setCursor(1, 1);
    console.printInteger(21);
    EXPECT_EQ(machine.text(1, 1, 4), " 21 ");
    EXPECT_EQ(console.cursorColumn(), 5);
}

TEST_F(ConsoleTest, ClearScreenUsesCurrentColoursAndHomesCursor) {
    console.setCursor(10, 10);
    console.setColor(7, 1);
    console.clearScreen();
    EXPECT_EQ(machine.text(25, 80, 1), " ");
    EXPECT_EQ(machine.attribute(25, 80), 0x17);
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleTest, PrintLineOnLastRowScrollsUp) {
    console.setCursor(2, 1);
    console.printText("second");
    console.setCursor(25, 1);
    console.printLine("last");
    // The line end on row 25 moves the page up by one: row 2 goes to row 1 and row 25 to row 24.
    EXPECT_EQ(machine.text(1, 1, 6), "second");
    EXPECT_EQ(machine.text(24, 1, 4), "last");
    EXPECT_EQ(console.cursorRow(), 25);
}

TEST_F(ConsoleTest, ClockMovesInWholePcTicks) {
    machine.setCallStep(0);
    machine.setTime(fake::seconds(1.0));  // 18.2 ticks: tick 18
    EXPECT_FLOAT_EQ(console.clockSeconds(), static_cast<float>(18 * SECONDS_PER_TICK));
}

TEST_F(ConsoleTest, WaitLastsUntilMoreThanTheDelayHasPassedInTicks) {
    // 0.04 s lasts one tick, 0.12 s three ticks: the wait ends on the first reading past it.
    for (auto [delay, ticks] : {std::pair{0.04f, 1}, {0.12f, 3}, {0.36f, 7}}) {
        machine.setTime(fake::seconds(100.0) / 1);  // just after a tick edge is irrelevant:
        uint32_t start = machine.clockTicks();      // measure from a tick edge
        // This loop relies on the fake's clock moving on while it is being read.
        while (machine.clockTicks() == start) {
        }
        start = machine.clockTicks();
        // A tick is about 0.055 s. For 0.12 s, two ticks (0.110) are not enough and three (0.165)
        // are; for 0.36 s, six give 0.330 and seven 0.385.
        console.waitSeconds(delay);
        EXPECT_EQ(machine.clockTicks() - start, static_cast<uint32_t>(ticks)) << delay;
    }
}

TEST_F(ConsoleTest, WaitSpanningMidnightEndsAtOnce) {
    machine.setTime(fake::MICROS_PER_DAY - 30000);  // 30 ms before midnight
    machine.setTimeLimit(fake::seconds(0.2));
    console.waitSeconds(5.0f);
    // The five seconds are never reached: after midnight the clock reads less than at the start,
    // which ends the wait.
    EXPECT_LT(machine.now(), fake::MICROS_PER_DAY + fake::seconds(0.1));
}

TEST_F(ConsoleTest, KeyTypedBeforeAWaitIsDeliveredAfterIt) {
    machine.typeKeys("q");
    console.waitSeconds(0.12f);
    EXPECT_EQ(console.pollKey(), "q");
    EXPECT_EQ(console.pollKey(), "");
}

TEST_F(ConsoleTest, OnlyShiftHeldGivesNoKey) {
    machine.setShiftState(SHIFT_BIT_LEFT);
    EXPECT_EQ(console.pollKey(), "");
    EXPECT_EQ(console.shiftState(), SHIFT_BIT_LEFT);
}

TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheRest) {
    fake::FakeMachine machine;
    // Seventeen keys are typed, so the last two, p and q, are lost while the fifteen oldest stay
    // in order.
    machine.typeKeys("abcdefghijklmnopq");
    std::string got;
    for (KeyCode k = machine.takeKey(); !k.empty(); k = machine.takeKey()) got += k;
    EXPECT_EQ(got, "abcdefghijklmno");
}

}  // namespace
}  // namespace quorx
