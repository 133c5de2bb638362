// The program from start-up through the main menu to the farewell.
#include <gtest/gtest.h>

#include "program_run.h"

namespace quorx::scenario {
namespace {

// Item n of the one-based menu sits on row FIRST_ITEM_ROW + n - 1, so item 3 is on row 13.
constexpr int FIRST_ITEM_ROW = 11;
constexpr uint8_t CURRENT = 0x5E;  // yellow on magenta
constexpr uint8_t NORMAL = 0x17;   // white on blue

// No key is typed, so the program stays in the menu and no exit status is expected. The compared
// texts include their padding to 25 columns, which pins the full width of each bar.
TEST(MainMenu, FirstMenuHighlightsPlayGameAndShowsTheDefaults) {
    ProgramRun run;
    EXPECT_FALSE(run.runFor(10).has_value());
    auto& m = run.machine;
    EXPECT_EQ(m.text(11, 18, 25), "  Play Game              ");
    EXPECT_EQ(m.attribute(11, 18), CURRENT);
    EXPECT_EQ(m.text(13, 18, 25), "  Number of Players - 1  ");
    EXPECT_EQ(m.text(14, 18, 25), "  Allow Diagonals - No   ");
    EXPECT_EQ(m.text(15, 18, 25), "  Trails Disappear - Yes ");
    EXPECT_EQ(m.text(16, 18, 25), "  Obstacles - No         ");
    EXPECT_EQ(m.text(17, 18, 25), "  Max. Obstacles - 5     ");
    EXPECT_EQ(m.text(22, 18, 25), "  Quit                   ");
    // Starts one row below the highlighted item, so a second highlight on any other row down to
    // Quit would fail.
    for (int r = 12; r <= 22; ++r) EXPECT_EQ(m.attribute(r, 18), NORMAL) << r;
}

TEST(MainMenu, StartUpSeedsFromTheClockAndHomesTheMouse) {
    ProgramRun run;
    // The seed is taken at the first clock reading, before the title moves the clock on.
    run.machine.setTime(fake::seconds(3600));
    run.machine.typeKeys("q");
    ASSERT_EQ(run.runFor(10), 0);
    ASSERT_TRUE(run.machine.lastSeed().has_value());
    // The PC clock ticks about 18.2 times a second, roughly 0.055 s a tick, so the tolerance
    // allows for little more than one tick.
    EXPECT_NEAR(*run.machine.lastSeed(), 3600.0f, 0.06f);
    const auto& calls = run.machine.mouseCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], 0);  // reset
    EXPECT_EQ(calls[1], 4);  // pointer to (320, 96)
    EXPECT_EQ(run.program.mouseState.present, MOUSE_PRESENT);
}

TEST(MainMenu, WithoutAMouseThePointerIsStillSetAndTheMenuWorksByKeys) {
    ProgramRun run;
    run.machine.setMousePresent(false);
    // Up from the first item wraps round to the last one, so Enter then chooses Quit.
    run.machine.typeKey(extendedKey(SCAN_UP));
    run.machine.typeKey("\r");  // Quit
    EXPECT_EQ(run.runFor(10), 0);
    EXPECT_EQ(run.program.mouseState.present, 0);
    // The whole list is compared: after the reset and the positioning, the menu must make no
    // further mouse call, not even a read.
    EXPECT_EQ(run.machine.mouseCalls(), (std::vector<uint16_t>{0, 4}));
}

TEST(MainMenu, ArrowsMoveTheHighlight) {
    ProgramRun run;
    run.machine.typeKey(extendedKey(SCAN_DOWN));
    run.machine.typeKey(extendedKey(SCAN_DOWN));
    EXPECT_FALSE(run.runFor(10).has_value());
    EXPECT_EQ(run.machine.attribute(FIRST_ITEM_ROW + 2, 18), CURRENT);
    EXPECT_EQ(run.machine.attribute(FIRST_ITEM_ROW, 18), NORMAL);
    EXPECT_EQ(run.program.mainMenuCurrent, 3);  // the highlight is the menu's current item
}

TEST(MainMenu, EveryWayOutShowsTheFarewellAndEndsWithStatusZero) {
    struct Way {
        const char* name;
        KeyCode key;
        int16_t buttons;
    };
    // Each way needs its own ProgramRun because it ends the program. An empty key marks the way
    // that uses the mouse instead.
    for (const Way& way :
         {Way{"q", "q", 0}, Way{"Escape", "\x1b", 0}, Way{"Left", extendedKey(SCAN_LEFT), 0},
          Way{"right button", "", 2}, Way{"Quit item", extendedKey(SCAN_END), 0}}) {
        ProgramRun run;
        if (!way.key.empty()) run.machine.typeKey(way.key);
        // End only moves the highlight to Quit; Enter is what chooses it.
        if (way.key == extendedKey(SCAN_END)) run.machine.typeKey("\r");
        // The press arrives four seconds into the fake clock, not at once. Its position repeats
        // the pointer's start at (320, 96), so only the button changes.
        if (way.buttons) run.machine.setMouseAt(run.machine.now() + fake::seconds(4), {2, 320, 96});
        EXPECT_EQ(run.runFor(20), 0) << way.name;
        // The cursor must end up on the line just below the 23 rows of the farewell.
        EXPECT_EQ(run.program.console.cursorRow(), 24) << way.name;
        EXPECT_EQ(run.program.console.cursorColumn(), 1) << way.name;
        EXPECT_EQ(run.machine.text(2, 29, 21), "Thank You For Playing") << way.name;
        // The screen was cleared black first: nothing of the menu below the 23 rows.
        for (int r : {24, 25}) {
            EXPECT_EQ(run.machine.text(r, 1, 80), std::string(80, ' ')) << way.name << r;
            // Only the background bits are checked, so the foreground left on these blank cells
            // may be anything.
            EXPECT_EQ(run.machine.attribute(r, 13) & 0x70, 0) << way.name << r;
        }
    }
}

// A finger's tap, as a touch screen gives it: the cell it landed on with a left press, let go
// a moment later.
void tapAt(ProgramRun& run, double atSeconds, TapCell cell) {
    const uint64_t at = fake::seconds(atSeconds);
    run.machine.setMouseAt(at, {1, 320, 96, cell});
    run.machine.setMouseAt(at + fake::seconds(0.1), {0, 320, 96});
}

TEST(MainMenu, ATapChoosesTheItemItLandsOn) {
    {
        ProgramRun run;
        tapAt(run, 12 * 3600 + 4, {22, 20});  // Quit
        EXPECT_EQ(run.runFor(20), 0);
        EXPECT_EQ(run.machine.text(2, 29, 21), "Thank You For Playing");
    }
    {
        ProgramRun run;
        tapAt(run, 12 * 3600 + 4, {18, 30});  // Speed
        tapAt(run, 12 * 3600 + 7, {15, 60});  // Boring, in the speed window
        run.machine.typeKeyAt(fake::seconds(12 * 3600 + 9), "q");
        EXPECT_EQ(run.runFor(20), 0);
        EXPECT_EQ(run.program.settings.speedLevel, 5);
        EXPECT_EQ(run.program.mainMenuCurrent, 12);
    }
}

TEST(MainMenu, ATapBesideTheItemsIsAClickOnTheHighlightedItem) {
    ProgramRun run;
    run.machine.typeKeyAt(fake::seconds(12 * 3600 + 5), extendedKey(SCAN_DOWN));  // Instructions
    tapAt(run, 12 * 3600 + 6, {4, 30});                                           // on the title
    EXPECT_FALSE(run.runFor(10).has_value());
    EXPECT_EQ(run.program.mainMenuCurrent, 2);
    EXPECT_NE(run.machine.text(12, 18, 25), "  Instructions           ") << "a page shows";
}

TEST(MainMenu, OptionItemsKeepTheHighlightOnTheItemJustUsed) {
    ProgramRun run;
    run.machine.typeKeys("n");  // Number of Players, chosen by its letter
    EXPECT_FALSE(run.runFor(10).has_value());
    // The letter must move the highlight as well as use the item: it started on item 1 and has to
    // stay on item 3, row 13, after the menu is redrawn.
    EXPECT_EQ(run.program.mainMenuCurrent, 3);
    EXPECT_EQ(run.machine.attribute(13, 18), CURRENT);
}

}  // namespace
}  // namespace quorx::scenario
