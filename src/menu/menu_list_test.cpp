#include "menu/menu_list.h"

#include <gtest/gtest.h>

#include "support/menu_test_support.h"

namespace quorx {
namespace {

struct MenuListTest : testing::MenuTest {
    int16_t current = 1;

    MenuListTest() {
        useMouse();
        machine.setTimeLimit(fake::seconds(5));
    }
    // Draws first, as runMenuList does not draw until a step or a jump. With base row 10, item i
    // stands on row 10 + i, so item 1 is on row 11 and item 12 on row 22.
    int16_t runMain() {
        auto items = program.tables.mainMenuItems.span();
        drawMenuList(program, 10, 18, items, current);
        return runMenuList(program, 10, 18, items, current);
    }
    int16_t runSpeed() {
        auto items = program.tables.speedNames.span();
        drawMenuList(program, 10, 54, items, current);
        return runMenuList(program, 10, 54, items, current);
    }
};

TEST_F(MenuListTest, DrawsItemsWithTheCurrentOneHighlighted) {
    current = 2;
    drawMenuList(program, 10, 18, program.tables.mainMenuItems.span(), current);
    EXPECT_EQ(machine.text(11, 18, 25), "  Play Game              ");
    EXPECT_EQ(machine.attribute(11, 18), 0x17);
    EXPECT_EQ(machine.text(12, 18, 25), "  Instructions           ");
    // Column 42 is the last of the 25 characters from column 18, so the highlight must cover the
    // trailing blanks too.
    EXPECT_EQ(machine.attribute(12, 42), 0x5E);
    EXPECT_EQ(machine.text(22, 18, 25), "  Quit                   ");
}

TEST_F(MenuListTest, KeysMoveWrapAcceptAndBackOut) {
    struct Case {
        int16_t start;
        std::vector<KeyCode> keys;
        int16_t result;
        int16_t currentAfter;
    };
    const KeyCode up = extendedKey(SCAN_UP), down = extendedKey(SCAN_DOWN);
    const Case cases[] = {
        {1, {up, "\r"}, 12, 12},               // up on the first wraps to the last
        {12, {down, "\r"}, 1, 1},              // down on the last wraps to the first
        {5, {extendedKey(SCAN_RIGHT)}, 5, 5},  // Right accepts
        {5, {extendedKey(SCAN_LEFT)}, MENU_BACK, MENU_BACK},
        {5, {"\x1b"}, MENU_BACK, MENU_BACK},
        {5, {extendedKey(SCAN_HOME), "\r"}, 1, 1},
        {5, {extendedKey(SCAN_PGDN), "\r"}, 12, 12},
        {5, {extendedKey(SCAN_PGUP), "\r"}, 1, 1},
        {5, {extendedKey(SCAN_END), "\r"}, 12, 12},
        {5, {extendedKey(SCAN_F1), " ", "9", "\r"}, 5, 5},  // meaningless keys change nothing
        {1, {"q"}, 12, 12},
        {1, {"Q"}, 12, 12},
        {1, {"a"}, 4, 4},  // Allow Diagonals, never About the Program
        {1, {"c"}, 9, 9},  // Colors, never Controls
        {1, {"o"}, 6, 6},
        {1, {"m"}, 7, 7},
    };
    // Each run must use up its own keys, since left-over ones would go to the next case.
    for (const Case& c : cases) {
        current = c.start;
        for (const KeyCode& k : c.keys) machine.typeKey(k);
        EXPECT_EQ(runMain(), c.result) << "start " << c.start << " first key " << c.keys[0];
        EXPECT_EQ(current, c.currentAfter);
    }
}

TEST_F(MenuListTest, LetterSearchOnTheSpeedList) {
    machine.typeKeys("s");
    // The one match, Suicidal, stands above the highlight, so a search that began at item 3 and
    // stopped at the end would miss it.
    current = 3;
    EXPECT_EQ(runSpeed(), 1);
}

TEST_F(MenuListTest, HighlightFollowsTheKeys) {
    machine.typeKey(extendedKey(SCAN_DOWN));
    machine.typeKey(extendedKey(SCAN_DOWN));
    // Two steps go from 1 to 3, so row 13 ends highlighted and row 11 is back to normal.
    machine.typeKeyAt(machine.now() + fake::seconds(0.5), "\r");
    EXPECT_EQ(runMain(), 3);
    EXPECT_EQ(machine.attribute(13, 18), 0x5E);
    EXPECT_EQ(machine.attribute(11, 18), 0x17);
}

TEST_F(MenuListTest, LeftClickChoosesWithoutReadingTheKeyboard) {
    machine.typeKeys("q");
    machine.setMouse(1, 320, 96);
    current = 2;
    EXPECT_EQ(runMain(), 2);
    // The loop reads the mouse before the keyboard, so the q is still waiting when the click
    // returns item 2.
    EXPECT_EQ(machine.pendingKeys(), 1u);
    EXPECT_EQ(program.mouseState.leftLatch, 1);
}

TEST_F(MenuListTest, HeldLeftButtonWaitsForReleaseAndANewPress) {
    machine.setMouse(1, 320, 96);
    current = 2;
    EXPECT_EQ(runMain(), 2);
    // The next list opens with the button still held: nothing until release and press.
    const uint64_t t = machine.now();
    machine.setMouseAt(t + fake::seconds(0.3), {0, 320, 96});
    machine.setMouseAt(t + fake::seconds(0.6), {1, 320, 96});
    current = 4;
    EXPECT_EQ(runSpeed(), 4);
    // The clock proves that the second press made the choice and not the button still held from
    // the first list.
    EXPECT_GE(machine.now(), t + fake::seconds(0.6));
}

// A finger's tap on an item chooses it; a tap beside the items is the click a mouse gives,
// which chooses the highlighted item; a tap whose press the latch has used does nothing.
TEST_F(MenuListTest, ATapOnAnItemChoosesThatItem) {
    struct Case {
        const char* where;
        TapCell cell;
        int16_t chosen;
    };
    for (const Case& c :
         {Case{"on Quit", {22, 20}, 12}, Case{"Quit's first cell", {22, 18}, 12},
          Case{"Speed's last cell", {18, 42}, 8}, Case{"Play Game", {11, 30}, 1},
          Case{"right of the items", {18, 43}, 2}, Case{"left of the items", {18, 17}, 2},
          Case{"above the items", {10, 30}, 2}, Case{"below the items", {23, 30}, 2}}) {
        program.mouseState = MouseState{.present = MOUSE_PRESENT, .lastX = 320, .lastY = 96};
        machine.queueMouseReadings({{1, 160, 168, c.cell}});
        current = 2;
        EXPECT_EQ(runMain(), c.chosen) << c.where;
        EXPECT_EQ(current, c.chosen) << c.where;
        EXPECT_EQ(machine.attribute(c.chosen + 10, 18), 0x5E) << c.where << ": highlighted";
        EXPECT_EQ(program.mouseState.leftLatch, 1) << c.where;
    }
    // The speed list's items are narrower and further right.
    machine.queueMouseReadings({{1, 0, 0, TapCell{15, 72}}});
    program.mouseState.leftLatch = 0;
    current = 3;
    EXPECT_EQ(runSpeed(), 5);
    machine.queueMouseReadings({{1, 0, 0, TapCell{15, 73}}});
    program.mouseState.leftLatch = 0;
    current = 3;
    EXPECT_EQ(runSpeed(), 3);
}

TEST_F(MenuListTest, ATapWhoseLatchIsSetWaitsForARelease) {
    program.mouseState.leftLatch = 1;  // the press that opened this list is still held
    machine.queueMouseReadings({{1, 320, 96, TapCell{22, 20}}, {0, 320, 96}});
    machine.typeKeyAt(machine.now() + fake::seconds(0.2), "\r");
    current = 2;
    EXPECT_EQ(runMain(), 2);
}

TEST_F(MenuListTest, RightClickBacksOutOnce) {
    // A right click returns MENU_BACK straight from the mouse step, and the latch stays set while
    // the button is down.
    machine.setMouse(2, 320, 96);
    EXPECT_EQ(runMain(), MENU_BACK);
    EXPECT_EQ(program.mouseState.rightLatch, 1);
}

TEST_F(MenuListTest, BothButtonsDoNothingAndKeepTheLatches) {
    // Set beforehand, so that a reading with both buttons that cleared the latch would show.
    program.mouseState.leftLatch = 1;
    machine.setMouse(3, 320, 96);
    machine.typeKeyAt(machine.now() + fake::seconds(0.2), "\r");
    current = 7;
    EXPECT_EQ(runMain(), 7);
    EXPECT_EQ(program.mouseState.leftLatch, 1);
    EXPECT_EQ(program.mouseState.rightLatch, 0);
}

TEST_F(MenuListTest, MouseMotionStepsOncePerReadingAndWraps) {
    // Each reading moves the highlight by one item, however far the pointer went.
    machine.queueMouseReadings({{0, 320, 40}, {0, 320, 30}, {0, 320, 100}});
    // Enter comes late enough for the three queued readings to be used first.
    machine.typeKeyAt(machine.now() + fake::seconds(0.2), "\r");
    current = 1;
    // From y 96: up (wraps to 12), up (11), down (12); the pointer then rests.
    EXPECT_EQ(runMain(), 12);
}

TEST_F(MenuListTest, PointerNearTheTopOrBottomIsRecentredWithoutASecondStep) {
    // From y 96 to 14 is one step up, from 5 to 4. The move home goes down again and would give 5
    // if lastY were not set with it.
    machine.queueMouseReadings({{0, 500, 14}});
    machine.typeKeyAt(machine.now() + fake::seconds(0.2), "\r");
    current = 5;
    EXPECT_EQ(runMain(), 4);  // one step up only
    EXPECT_EQ(machine.mouseNow().x, MOUSE_HOME_X);
    EXPECT_EQ(machine.mouseNow().y, MOUSE_HOME_Y);
}

TEST_F(MenuListTest, RecentringKeepsTheXJustRead) {
    // Kept as on the PC: only lastY goes home, so the next reader of the mouse sees x move.
    machine.queueMouseReadings({{0, 500, 190}});
    machine.typeKeys("\r");  // taken in the same pass
    current = 5;
    EXPECT_EQ(runMain(), 6);
    EXPECT_EQ(program.mouseState.lastY, MOUSE_HOME_Y);
    EXPECT_EQ(program.mouseState.lastX, 500);
}

TEST_F(MenuListTest, HomeAndEndRedrawEvenWhenTheHighlightStays) {
    const std::pair<int16_t, KeyCode> cases[] = {{1, extendedKey(SCAN_HOME)},
                                                 {1, extendedKey(SCAN_PGUP)},
                                                 {12, extendedKey(SCAN_END)},
                                                 {12, extendedKey(SCAN_PGDN)}};
    const auto items = program.tables.mainMenuItems.span();
    for (const auto& [start, key] : cases) {
        current = start;
        drawMenuList(program, 10, 18, items, current);
        // Row 15 is item 5, neither the first nor the last, so a repaint of the highlighted item
        // alone would not mend it.
        machine.page().setCell(15, 20, '#', 0x4F);  // spoilt; only a redraw mends it
        machine.typeKey(key);
        machine.typeKey("\r");
        EXPECT_EQ(runMenuList(program, 10, 18, items, current), start);
        EXPECT_EQ(machine.text(15, 18, 25), items[4]) << scanCodeOf(key);
        EXPECT_EQ(machine.attribute(15, 20), 0x17) << scanCodeOf(key);
    }
}

TEST_F(MenuListTest, WithoutADriverTheMouseIsNeverRead) {
    // With present at 0 the loop skips the mouse step, so not one mouse call may be recorded.
    program.mouseState.present = 0;
    machine.typeKeys("\r");
    runMain();
    EXPECT_TRUE(machine.mouseCalls().empty());
}

}  // namespace
}  // namespace quorx
