/*
 * Drives the menu option functions with scripted keys on a simulated machine and checks the
 * settings, the menu texts and the screen cells they leave. The toggles are called directly, while
 * the submenus read keys that type queues beforehand, so each script has to end with a key that
 * closes the menu. One page is recorded in pagesAtKeys for each key read, which lets a test look
 * at a menu while it is still open. Rows and columns count from 1, and the tests share the program
 * and machine of their fixture.
 */
#include "menu/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_list.h"
#include "platform/cp437.h"
#include "support/menu_test_support.h"
#include "ui/window_box.h"

namespace quorx {
namespace {

using testing::CURRENT;
using testing::DOWN;
using testing::ENTER;
using testing::ESCAPE;
using testing::LEFT;
using testing::MARKED;
using testing::NORMAL;
using testing::UP;

// Shortens access to the main menu's texts, which the options rewrite in place as their settings
// change.
struct OptionsTest : testing::MenuTest {
    const std::string& item(int i) { return program.tables.mainMenuItems[i]; }
};

// The first press must give 2, so the count starts at 1; the fourth press gives 2 again and so
// closes the cycle.
TEST_F(OptionsTest, NumberOfPlayersCyclesOneTwoZero) {
    for (const char* shown : {"2", "0", "1", "2"}) {
        togglePlayerCount(program);
        EXPECT_EQ(program.settings.playerCount, std::stoi(shown));
        EXPECT_EQ(item(3), std::string("  Number of Players - ") + shown + "  ");
    }
}

// A field of the settings (an alias, so that every clang-format writes the pointer alike).
using FlagField = int16_t Settings::*;

// One yes/no option: its function, the setting it flips, the index of its menu line and that
// line's two texts. Both texts are 25 characters long, so the blank after No covers the s of Yes.
struct FlagCase {
    const char* name;
    void (*toggle)(Program&);
    FlagField field;
    int item;
    const char* on;
    const char* off;
};

TEST_F(OptionsTest, YesNoOptionsToggleAndNoCoversYes) {
    const FlagCase cases[] = {
        {"diagonals", toggleAllowDiagonals, &Settings::allowDiagonals, 4,
         "  Allow Diagonals - Yes  ", "  Allow Diagonals - No   "},
        {"trails", toggleTrailsDisappear, &Settings::trailsDisappear, 5,
         "  Trails Disappear - Yes ", "  Trails Disappear - No  "},
        {"obstacles", toggleObstacles, &Settings::obstaclesOn, 6, "  Obstacles - Yes        ",
         "  Obstacles - No         "},
    };
    for (const FlagCase& c : cases) {
        // A reference into the live settings, so the checks below see what the toggle wrote.
        int16_t& field = program.settings.*c.field;
        // Three presses cover both directions from either start: 1 goes 0, 1, 0 and 0 goes 1, 0,
        // 1.
        for (int i = 0; i < 3; ++i) {
            const bool wasOn = field == 1;
            c.toggle(program);
            EXPECT_EQ(field, wasOn ? 0 : 1) << c.name;
            EXPECT_EQ(item(c.item), wasOn ? c.off : c.on) << c.name;
        }
    }
}

// Each value lies just or well outside its option's range, 0 to 2 for the players and 0 to 1 for
// the rest. A toggle must then change neither the number nor the text.
TEST_F(OptionsTest, ValuesOutOfRangeAreLeftAlone) {
    program.settings.playerCount = 3;
    program.settings.allowDiagonals = -1;
    program.settings.trailsDisappear = 2;
    program.settings.obstaclesOn = 7;
    // Taken before the calls, so that the last check covers the whole table and not just the four
    // lines concerned.
    const auto before = program.tables.mainMenuItems.items;
    togglePlayerCount(program);
    toggleAllowDiagonals(program);
    toggleTrailsDisappear(program);
    toggleObstacles(program);
    EXPECT_EQ(program.settings.playerCount, 3);
    EXPECT_EQ(program.settings.allowDiagonals, -1);
    EXPECT_EQ(program.settings.trailsDisappear, 2);
    EXPECT_EQ(program.settings.obstaclesOn, 7);
    EXPECT_EQ(program.tables.mainMenuItems.items, before);
}

TEST_F(OptionsTest, MaxObstaclesWidensAtTenAndWrapsToFive) {
    // Each pair is a total number of presses and the line expected after it.
    const std::pair<int, const char*> shown[] = {
        {1, "  Max. Obstacles - 6     "},  {4, "  Max. Obstacles - 9     "},
        {5, "  Max. Obstacles - 10    "},  {20, "  Max. Obstacles - 25    "},
        {21, "  Max. Obstacles - 5     "}, {22, "  Max. Obstacles - 6     "},
    };
    // Runs on across the pairs: the second pair adds only three presses to the first one's single
    // press.
    int presses = 0;
    for (const auto& [after, text] : shown) {
        while (presses < after) {
            cycleMaxObstacles(program);
            ++presses;
            // Going from 9 to 10 takes one character from the padding, so the line keeps its
            // width.
            EXPECT_EQ(item(7).size(), 25u) << presses;
            // The range 5 to 25 has 21 values: press 20 gives 5 + 20 = 25, and press 21 gives 5 +
            // 0 = 5.
            EXPECT_EQ(program.settings.maxObstacles, 5 + presses % 21) << presses;
        }
        EXPECT_EQ(item(7), text) << after;
    }
}

TEST_F(OptionsTest, WrapWritesOnlyTheTwoDigits) {
    // Kept as on the PC: the wrap leaves character 22 as the two-digit numbers wrote it.
    program.settings.maxObstacles = 25;
    // Letters in the padding show how far the write reaches. 25 becomes 5 and a blank, while xy at
    // characters 23 and 24, counted from 1, must survive.
    program.tables.mainMenuItems[7] = "  Max. Obstacles - 25 xy ";
    cycleMaxObstacles(program);
    EXPECT_EQ(program.settings.maxObstacles, 5);
    EXPECT_EQ(item(7), "  Max. Obstacles - 5  xy ");
}

TEST_F(OptionsTest, MarkChosenItemReprintsItWhiteOnMagenta) {
    program.mainMenuCurrent = 9;
    markChosenItem(program);
    // Item n stands on row 10 + n, so item 9 is on row 19, filling columns 18 to 42.
    EXPECT_EQ(machine.text(19, 18, 25), item(9));
    // The first and last cells are checked, so the mark must span the full width; the row above
    // must stay untouched.
    EXPECT_EQ(machine.attribute(19, 18), MARKED);
    EXPECT_EQ(machine.attribute(19, 42), MARKED);
    EXPECT_EQ(machine.attribute(18, 18), 0);
}

// After a submenu, the last thing drawn over the screen is the main-menu picture.
void expectBackgroundOnTop(Program& program, fake::FakeMachine& machine) {
    // The copy has to be taken before the redraw. If the picture was already on top, drawing it
    // again changes no byte.
    const TextPage after = machine.page();
    drawMainMenuBackground(program);
    EXPECT_EQ(machine.page().bytes(), after.bytes());
}

TEST_F(OptionsTest, SpeedMenuHighlightsThePresentSpeed) {
    for (int16_t level = 1; level <= 5; ++level) {
        // Emptied for each level, so that entry 0 is the page shown when this round's Escape was
        // read.
        pagesAtKeys.clear();
        program.settings.speedLevel = level;
        type({ESCAPE});
        speedMenu(program);
        ASSERT_EQ(pagesAtKeys.size(), 1u);
        const TextPage& page = pagesAtKeys[0];
        // 0xDA and 0xD9 are the upper left and lower right corners of a single-line frame.
        EXPECT_EQ(page.character(9, 51), 0xDA) << "window frame";
        EXPECT_EQ(page.character(17, 75), 0xD9);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(page.text(10 + n, 54, 19), program.tables.speedNames[n]);
            // Only the row of the present level may be highlighted; level 3, for example, lights
            // row 13.
            EXPECT_EQ(page.attribute(10 + n, 54), n == level ? CURRENT : NORMAL) << level << n;
        }
        EXPECT_EQ(program.settings.speedLevel, level);
    }
    expectBackgroundOnTop(program, machine);
}

TEST_F(OptionsTest, SpeedMenuChoiceIsKeptAndBackingOutKeepsTheOld) {
    struct Case {
        std::vector<KeyCode> keys;
        int16_t speed;
    };
    // All start from speed 3: Down gives 4, two Ups give 1, and a letter chooses at once without
    // Enter, in either case. Left after Down drops the move and keeps 3.
    const Case cases[] = {
        {{ENTER}, 3},        {{DOWN, ENTER}, 4}, {{UP, UP, ENTER}, 1}, {{charKey('b')}, 5},
        {{charKey('S')}, 1}, {{ESCAPE}, 3},      {{DOWN, LEFT}, 3},
    };
    for (const Case& c : cases) {
        program.settings.speedLevel = 3;
        type(c.keys);
        speedMenu(program);
        EXPECT_EQ(program.settings.speedLevel, c.speed) << c.keys.size();
        // A key left over would mean the menu closed too early, and it would leak into the next
        // case.
        EXPECT_EQ(machine.pendingKeys(), 0u);
    }
}

TEST_F(OptionsTest, ColorMenuHighlightsBackgroundOnEveryOpening) {
    type({DOWN, DOWN, ENTER, ESCAPE});  // Snake 2, then back out of the colour list
    colorMenu(program);
    type({ESCAPE});
    colorMenu(program);
    ASSERT_EQ(pagesAtKeys.size(), 5u);
    // The first visit reads four keys and records pages 0 to 3, so page 4 is the second opening.
    // Its highlight must be back on Background although Snake 2 was chosen before.
    for (std::size_t opening : {0u, 4u}) {
        const TextPage& page = pagesAtKeys[opening];
        EXPECT_EQ(page.character(11, 18), 0xDA);
        EXPECT_EQ(page.text(13, 21, 19), "  Background       ");
        EXPECT_EQ(page.attribute(13, 21), CURRENT) << opening;
        EXPECT_EQ(page.attribute(14, 21), NORMAL) << opening;
        // The mask 0x70 picks the background colour bits, which are 0 for black.
        EXPECT_EQ(page.attribute(12, 43) & 0x70, 0) << "shadow";
        EXPECT_EQ(page.attribute(22, 44) & 0x70, 0) << "shadow";
    }
}

TEST_F(OptionsTest, ColorListHighlightsTheTargetsPresentColour) {
    type({DOWN, DOWN, ENTER, ESCAPE});  // Snake 2
    colorMenu(program);
    // Pages 0 to 2 show the target list; page 3 is the first with the colour list open, when
    // Escape is read.
    const TextPage& page = pagesAtKeys[3];
    EXPECT_EQ(page.text(15, 21, 19), "  Snake 2          ");
    EXPECT_EQ(page.attribute(15, 21), MARKED) << "chosen target marked";
    EXPECT_EQ(page.character(4, 53), 0xDA);
    EXPECT_EQ(page.character(23, 75), 0xD9);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(page.text(5 + n, 56, 17), program.tables.colorNames[n]);
        // List entries count from 1 and colours from 0, so colour 12 is entry 13.
        EXPECT_EQ(page.attribute(5 + n, 56), n == 13 ? CURRENT : NORMAL) << n;  // Bright Red
    }
    EXPECT_EQ(program.settings.colors[2], 12);
}

TEST_F(OptionsTest, ColorMenuStoresTheChoiceForTheChosenTarget) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        // Index into the settings' colours, where 0 is the background.
        std::size_t entry;
        int16_t colour;
    };
    // Five Downs reach entry 5 and End reaches the last, 6. Up from colour 0 wraps to 15. The kept
    // and backed-out cases expect the default colour again.
    const Case cases[] = {
        {"snake 2 black", {DOWN, DOWN, ENTER, charKey('b')}, 2, 0},
        {"border one up", {DOWN, DOWN, DOWN, DOWN, DOWN, ENTER, UP, ENTER}, 5, 12},
        {"obstacles green", {extendedKey(SCAN_END), ENTER, charKey('g')}, 6, 2},
        {"background kept", {ENTER, ENTER}, 0, 0},
        {"background wraps up", {ENTER, UP, ENTER}, 0, 15},
        {"colour list escape", {DOWN, ENTER, ESCAPE}, 1, 9},
        {"colour list left", {DOWN, ENTER, DOWN, LEFT}, 1, 9},
    };
    for (const Case& c : cases) {
        setDefaults(program.settings);
        // The full set of defaults with one entry replaced, so a colour stored under the wrong
        // target fails too.
        auto expected = program.settings.colors;
        expected[c.entry] = c.colour;
        type(c.keys);
        colorMenu(program);
        EXPECT_EQ(program.settings.colors, expected) << c.name;
        EXPECT_EQ(machine.pendingKeys(), 0u) << c.name;
    }
}

// Without Enter no target is chosen, so moving the highlight must store nothing.
TEST_F(OptionsTest, TargetListEscapeChangesNoColour) {
    for (const KeyCode& back : {ESCAPE, LEFT}) {
        type({DOWN, back});
        colorMenu(program);
        EXPECT_EQ(program.settings.colors, Settings{}.colors);
    }
}

// The main menu as the main loop shows it, over a blue panel that stands in for the picture's.
void drawMainMenu(Program& p) {
    // The order matters: the panel lies under the picture, and the list goes over both.
    clearRect(p.console, 9, 13, 24, 47, 1);
    drawMainMenuBackground(p);
    drawMenuList(p, 10, 18, p.tables.mainMenuItems.span(), p.mainMenuCurrent);
}

TEST_F(OptionsTest, PanelIsWholeAfterTheColourMenuCloses) {
    const std::vector<KeyCode> scripts[] = {
        {ESCAPE}, {DOWN, ENTER, ESCAPE}, {DOWN, DOWN, ENTER, ENTER}};
    // A second machine on which the colour menu never opens gives the page to compare with.
    fake::FakeMachine freshMachine;
    Program fresh{freshMachine};
    loadMenuTables(fresh.tables);
    fresh.mainMenuCurrent = 9;
    drawMainMenu(fresh);
    for (const auto& keys : scripts) {
        program.mainMenuCurrent = 9;
        drawMainMenu(program);
        markChosenItem(program);
        type(keys);
        colorMenu(program);
        // Redrawing the list replaces the marked item 9 with the ordinary highlight, as on the
        // fresh machine.
        drawMenuList(program, 10, 18, program.tables.mainMenuItems.span(), 9);
        // The area runs from the target window's upper left corner at row 11, column 18 to its
        // shadow at row 22, column 44, so leftovers of either would show.
        for (int r = 11; r <= 22; ++r) {
            for (int c = 18; c <= 44; ++c) {
                EXPECT_EQ(machine.page().character(r, c), freshMachine.page().character(r, c))
                    << keys.size() << " at " << r << "," << c;
                EXPECT_EQ(machine.attribute(r, c) & 0x70, freshMachine.attribute(r, c) & 0x70)
                    << keys.size() << " at " << r << "," << c;
            }
        }
    }
}

}  // namespace
}  // namespace quorx
