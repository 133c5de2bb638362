/*
 * These tests run the controls screen on a simulated machine: keys, a held shift state and mouse
 * readings are queued first, then configureControls runs until an Escape or a right click ends it.
 * A page of the screen is kept as each key is taken, so a page shows what the keys before it did,
 * and its index is the index of the key about to act. Checks then compare those pages, the stored
 * bindings and the cell names, which must change together. The cell moves are also tested
 * directly, against the on-screen positions in the program's tables.
 */
#include "menu/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "menu/menu_list.h"
#include "platform/cp437.h"
#include "support/menu_test_support.h"

namespace quorx {
namespace {

using testing::CURRENT;
using testing::ENTER;
using testing::ESCAPE;
using testing::NORMAL;

// Both helpers scan cells 1 to 16 and keep the last match, so a result names the highest matching
// cell and does not prove that it was the only one.
struct ControlsTest : testing::MenuTest {
    // The cell shown highlighted on a page, or 0.
    int highlightedCell(const TextPage& page) const {
        int found = 0;
        for (int k = 1; k <= 16; ++k) {
            const auto& t = program.tables;
            if (page.attribute(t.keyCellRows[k], t.keyCellCols[k]) == CURRENT) found = k;
        }
        return found;
    }
    // The only binding that differs from the defaults, or 0.
    int changedBinding() const {
        // A newly made Settings holds the defaults. A cell rebound to its own default key
        // therefore counts as unchanged.
        const Settings defaults;
        int changed = 0;
        for (int k = 1; k <= 16; ++k)
            if (program.settings.keyBindings[k] != defaults.keyBindings[k]) changed = k;
        return changed;
    }
};

TEST_F(ControlsTest, OpensWithWindowGridsLabelsAndCellOneHighlighted) {
    type({ESCAPE});
    configureControls(program);
    // The single Escape is polled after the first drawing of the cells, so this one page is the
    // freshly opened screen.
    ASSERT_EQ(pagesAtKeys.size(), 1u);
    const TextPage& page = pagesAtKeys[0];
    // 0xDA and 0xD9 are the code page 437 corners ┌ and ┘, here at the top left and bottom right
    // of the window.
    EXPECT_EQ(page.character(5, 51), 0xDA);
    EXPECT_EQ(page.character(23, 78), 0xD9);
    const char* grid[] = {"┌──────┬──────┬──────┐", "│      │      │      │",
                          "├──────┼──────┼──────┤", "│      │      │      │",
                          "├──────┼──────┼──────┤", "│      │      │      │",
                          "└──────┴──────┴──────┘"};
    for (int first : {7, 15}) {
        for (int i = 0; i < 7; ++i) {
            if (i % 2 == 1) continue;  // the cell rows carry the names
            // A grid line is 22 columns wide: four border characters and three cells of six,
            // filling columns 54 to 75.
            EXPECT_EQ(toUtf8(page.text(first + i, 54, 22)), grid[i]) << first + i;
            EXPECT_EQ(page.attribute(first + i, 54), NORMAL);
        }
    }
    // Row 10 is the middle cell row of the grid that starts at row 7, and column 62 begins its
    // centre cell. No key cell lies there, so redrawing the names leaves the label alone.
    EXPECT_EQ(page.text(10, 62, 6), "Plyr 1");
    EXPECT_EQ(page.text(18, 62, 6), "Plyr 2");
    EXPECT_EQ(page.attribute(18, 62), makeAttribute(15, 1));
    for (int k = 1; k <= 16; ++k) {
        const int row = program.tables.keyCellRows[k], col = program.tables.keyCellCols[k];
        EXPECT_EQ(page.text(row, col, 6), program.tables.keyNames[k]) << k;
        // A border just left of the name shows that the six characters start exactly at the cell's
        // edge.
        EXPECT_EQ(toUtf8(page.text(row, col - 1, 1)), "│") << k;
        EXPECT_EQ(page.attribute(row, col), k == 1 ? CURRENT : NORMAL) << k;
    }
    EXPECT_EQ(page.text(8, 55, 6), " Home ");
    EXPECT_EQ(changedBinding(), 0);
}

// The cell that the layout rule gives: the next cell on screen in the same column (Up, Down)
// or row (Left, Right), the labels skipped since they are no cells, wrapping at the ends.
int16_t nextOnScreen(const TextTables& t, int16_t from, int scan) {
    const bool vertical = scan == SCAN_UP || scan == SCAN_DOWN;
    const bool backwards = scan == SCAN_UP || scan == SCAN_LEFT;
    // The position along the line of travel is the row for Up and Down and the column for Left and
    // Right; the other coordinate must match for two cells to share that line.
    const auto along = [&](int k) { return vertical ? t.keyCellRows[k] : t.keyCellCols[k]; };
    const auto across = [&](int k) { return vertical ? t.keyCellCols[k] : t.keyCellRows[k]; };
    // Cells are numbered from 1, so 0 can mean that no candidate has been found yet.
    int16_t next = 0, wrap = 0;
    for (int16_t k = 1; k <= KEY_BINDINGS; ++k) {
        if (k == from || across(k) != across(from)) continue;
        // Positive when k lies ahead in the direction of travel, negative when it lies behind.
        const int d = backwards ? along(from) - along(k) : along(k) - along(from);
        if (d > 0 && (next == 0 || d < std::abs(along(next) - along(from)))) next = k;
        // The wrap goes to the far end: the cell farthest the other way.
        if (d < 0 && (wrap == 0 || -d > std::abs(along(wrap) - along(from)))) wrap = k;
    }
    // Up from cell 1 finds nothing above, so the farthest cell below in that column, 14, is the
    // answer. From cell 4 both Left and Right give 5, the one other cell in its row.
    return next != 0 ? next : wrap;
}

TEST_F(ControlsTest, MoveKeyCellFollowsTheLayout) {
    // All 64 pairs of cell and direction are checked, so the hand-written move table has to agree
    // with the places where the cells are drawn.
    for (int16_t from = 1; from <= KEY_BINDINGS; ++from) {
        for (int scan : {SCAN_UP, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT}) {
            int16_t cell = from;
            moveKeyCell(cell, scan);
            EXPECT_EQ(cell, nextOnScreen(program.tables, from, scan))
                << "from " << from << " scan " << scan;
        }
    }
    // A few moves as the player sees them, across the players' grids and around the rows.
    const struct {
        int16_t from;
        int scan;
        int16_t to;
    } spots[] = {{1, SCAN_UP, 14},     {16, SCAN_DOWN, 3}, {8, SCAN_DOWN, 11}, {4, SCAN_LEFT, 5},
                 {13, SCAN_RIGHT, 12}, {1, SCAN_LEFT, 3},  {10, SCAN_UP, 7}};
    // These targets are written out rather than computed, so they do not depend on nextOnScreen or
    // on the position tables.
    for (const auto& m : spots) {
        int16_t cell = m.from;
        moveKeyCell(cell, m.scan);
        EXPECT_EQ(cell, m.to) << m.from << " " << m.scan;
    }
}

TEST_F(ControlsTest, MoveKeyCellIgnoresOtherCodesAndCells) {
    // The values just outside 1..16 would index before or past the move table if they were not
    // refused first.
    for (int16_t cell : {int16_t{0}, int16_t{17}, MENU_BACK}) {
        int16_t moved = cell;
        moveKeyCell(moved, SCAN_DOWN);
        EXPECT_EQ(moved, cell);
    }
    for (int scan : {int{SCAN_HOME}, int{SCAN_PGDN}, 0, 16}) {
        // Each of the four moves from cell 7 leads elsewhere (2, 10, 6, 8), so a code wrongly
        // taken for an arrow would show.
        int16_t cell = 7;
        moveKeyCell(cell, scan);
        EXPECT_EQ(cell, 7) << scan;
    }
}

TEST_F(ControlsTest, ArrowKeysMoveTheHighlight) {
    type({extendedKey(SCAN_UP), extendedKey(SCAN_RIGHT), extendedKey(SCAN_DOWN), ESCAPE});
    configureControls(program);
    ASSERT_EQ(pagesAtKeys.size(), 4u);
    // Page 0 still shows cell 1; page 1 is kept as the second key is taken, after Up has wrapped
    // from 1 to 14. Right then gives 15, and Down wraps to 2.
    EXPECT_EQ(highlightedCell(pagesAtKeys[1]), 14);
    EXPECT_EQ(highlightedCell(pagesAtKeys[2]), 15);
    EXPECT_EQ(highlightedCell(pagesAtKeys[3]), 2);
}

// A key to press during a capture, the key that should be stored, and the full six characters of
// the cell. The capture replaces just the four characters after the first, so the spaces at both
// ends stay.
struct CaptureCase {
    KeyCode typed;
    KeyCode bound;
    const char* shown;
};

TEST_F(ControlsTest, CaptureBindsTheKeyAndShowsItsName) {
    const std::pair<uint8_t, const char*> extended[] = {
        {72, " Up   "}, {80, " Down "}, {75, " Left "}, {77, " Rght "}, {71, " Home "},
        {79, " End  "}, {73, " PgUp "}, {81, " PgDn "}, {82, " Ins  "}, {83, " Del  "},
        {59, " F1   "}, {60, " F2   "}, {61, " F3   "}, {62, " F4   "}, {63, " F5   "},
        {64, " F6   "}, {65, " F7   "}, {66, " F8   "}, {67, " F9   "}, {68, " F10  "},
    };
    std::vector<CaptureCase> cases = {
        {charKey('q'), charKey('Q'), " Q    "},
        {charKey('Q'), charKey('Q'), " Q    "},
        {charKey('5'), charKey('5'), " 5    "},
        {charKey(';'), charKey(';'), " ;    "},
        {charKey('\x81'), charKey('\x81'), " \x81    "},  // only a-z are upper-cased
        {charKey(KEY_TAB), charKey(KEY_TAB), " Tab  "},
        {charKey(KEY_BACKSPACE), charKey(KEY_BACKSPACE), " Bksp "},
        {charKey(KEY_SPACE), charKey(KEY_SPACE), " Spc  "},
    };
    for (const auto& [scan, shown] : extended)
        cases.push_back({extendedKey(scan), extendedKey(scan), shown});
    for (const CaptureCase& c : cases) {
        resetMenus();
        // The page indexes below count from the first key of this case, so pages of the previous
        // case must go.
        pagesAtKeys.clear();
        // Cell 10, player 2's up, by 1 -> 2 -> 7 -> 10.
        type({extendedKey(SCAN_RIGHT), extendedKey(SCAN_DOWN), extendedKey(SCAN_DOWN), ENTER,
              c.typed, ESCAPE});
        configureControls(program);
        EXPECT_EQ(program.settings.keyBindings[10], c.bound) << c.shown;
        EXPECT_EQ(program.tables.keyNames[10], c.shown);
        // Cell 10's default must be none of the keys tried, or that case would report 0 here.
        EXPECT_EQ(changedBinding(), 10) << c.shown;
        ASSERT_EQ(pagesAtKeys.size(), 6u);
        // Index 4 is the typed key, taken while the capture waits, so this page shows the block in
        // cell 10 at row 16, column 62.
        const TextPage& capturing = pagesAtKeys[4];
        EXPECT_EQ(toUtf8(capturing.text(16, 62, 6)), " █    ");
        EXPECT_EQ(capturing.attribute(16, 62), makeAttribute(14, 1, true));
        // The capture stores the name without drawing it; the cell shows it once the main loop
        // redraws all cells.
        EXPECT_EQ(pagesAtKeys[5].text(16, 62, 6), c.shown) << "shown on the next pass";
    }
}

TEST_F(ControlsTest, ShiftKeyHeldAloneBindsItself) {
    struct Case {
        uint8_t held;
        int index;
        const char* shown;
    };
    // The last case holds two keys at once and expects the right shift, which has the lower index,
    // to be the one bound.
    const Case cases[] = {
        {SHIFT_BIT_CTRL, SHIFT_CTRL, " Ctrl "},
        {SHIFT_BIT_ALT, SHIFT_ALT, " Alt  "},
        {SHIFT_BIT_LEFT, SHIFT_LEFT, " LSft "},
        {SHIFT_BIT_RIGHT | SHIFT_BIT_CTRL, SHIFT_RIGHT, " RSft "},
    };
    for (const Case& c : cases) {
        resetMenus();
        // Held from the start: navigation ignores it, the capture takes it.
        machine.setShiftState(c.held);
        type({ENTER});
        // The Escape comes later so that the capture meets the held shift key with no typed key
        // waiting; an Escape read by the capture would cancel it.
        typeAfter(1, ESCAPE);
        configureControls(program);
        machine.setShiftState(0);
        EXPECT_EQ(program.settings.keyBindings[1], shiftKey(c.index)) << c.shown;
        // Three characters mark a shift key held alone, and the third is the index that picks its
        // name.
        EXPECT_EQ(program.settings.keyBindings[1].size(), 3u);
        EXPECT_EQ(program.tables.keyNames[1], c.shown);
        EXPECT_EQ(changedBinding(), 1);
    }
}

TEST_F(ControlsTest, ShiftHeldWhileNavigatingDoesNothing) {
    machine.setShiftState(SHIFT_BIT_CTRL | SHIFT_BIT_ALT);
    // No Enter is typed, so no capture opens that could take the held keys.
    typeAfter(1, ESCAPE);
    configureControls(program);
    EXPECT_EQ(changedBinding(), 0);
    EXPECT_EQ(program.tables.keyNames[1], " Home ");
}

TEST_F(ControlsTest, CancellingKeysChangeNothing) {
    // Escape and Enter are refused as characters, the other three because their scan codes have no
    // entry in the name table; SCAN_F10 + 1 is the code just past its F10 entry.
    for (const KeyCode& key :
         {ESCAPE, ENTER, extendedKey(16), extendedKey(133), extendedKey(SCAN_F10 + 1)}) {
        pagesAtKeys.clear();
        // The first Enter opens the capture, the key under test cancels it, and the last Escape
        // leaves the screen. An Escape inside a capture ends just the capture.
        type({ENTER, key, ESCAPE});
        configureControls(program);
        EXPECT_EQ(changedBinding(), 0) << key.size();
        EXPECT_EQ(program.tables.keyNames[1], " Home ");
        ASSERT_EQ(pagesAtKeys.size(), 3u) << "the cancel returns to navigating";
        EXPECT_EQ(pagesAtKeys[2].text(8, 55, 6), " Home ") << "the block is gone";
        EXPECT_EQ(highlightedCell(pagesAtKeys[2]), 1);
    }
}

TEST_F(ControlsTest, SameKeyMayBeBoundTwice) {
    type({ENTER, charKey('d'), extendedKey(SCAN_RIGHT), ENTER, charKey('D'), ESCAPE});
    configureControls(program);
    // The bindings are read one by one because changedBinding could report a single cell.
    EXPECT_EQ(program.settings.keyBindings[1], "D");
    EXPECT_EQ(program.settings.keyBindings[2], "D");
    // Cell 13 is not captured here: D is its default, and it keeps it although two other cells now
    // hold the same key.
    EXPECT_EQ(program.settings.keyBindings[13], "D");
}

TEST_F(ControlsTest, LeavingDrawsTheMainMenuPictureLast) {
    type({ESCAPE});
    configureControls(program);
    // Taken as a copy, since drawing the background again changes the machine's page. If the
    // picture was already complete, the second drawing leaves every byte as it was.
    const TextPage after = machine.page();
    drawMainMenuBackground(program);
    EXPECT_EQ(machine.page().bytes(), after.bytes());
}

// ---- mouse ------------------------------------------------------------------------------

struct MotionCase {
    // One mouse reading, the cell it should lead to from cell 1, and whether the pointer should be
    // put back to its home position.
    int16_t x, y;
    int16_t cell;
    bool recentred;
};

TEST_F(ControlsTest, MouseMotionMovesOnceAnAxisBeyondSevenPixels) {
    // Home is 320,96. A change of 7 stays put and 8 moves; 24 still moves one cell. The vertical
    // move comes first: 328,104 goes Down to 4, then Right to 5, where the other order would reach
    // 7.
    const MotionCase cases[] = {
        {320, 104, 4, false}, {320, 88, 14, false}, {328, 96, 2, false},  {312, 96, 3, false},
        {328, 104, 5, false}, {312, 88, 16, false}, {320, 103, 1, false}, {327, 89, 1, false},
        {320, 120, 4, false}, {320, 8, 14, true},   {320, 184, 4, true},  {632, 96, 2, true},
        {8, 96, 3, true},     {16, 16, 16, false},
    };
    for (const MotionCase& c : cases) {
        resetMenus();
        useMouse();
        machine.setMouse(0, MOUSE_HOME_X, MOUSE_HOME_Y);
        machine.queueMouseReadings({{0, c.x, c.y}});
        // Calls made while setting up are left out of the search below, which covers this run
        // alone.
        const std::size_t callsBefore = machine.mouseCalls().size();
        // Enter comes in the same pass as the motion; the capture binds the cell moved to.
        type({ENTER, charKey('k'), ESCAPE});
        configureControls(program);
        EXPECT_EQ(changedBinding(), c.cell) << c.x << "," << c.y;
        const auto& calls = machine.mouseCalls();
        const bool recentred = std::find(calls.begin() + static_cast<long>(callsBefore),
                                         calls.end(), 4) != calls.end();
        EXPECT_EQ(recentred, c.recentred) << c.x << "," << c.y;
        if (c.recentred) {
            // The stored position must follow the pointer home. Had it stayed at 632, the next
            // reading at 320 would look like a move of -312 and push the highlight left.
            EXPECT_EQ(program.mouseState.lastX, MOUSE_HOME_X);
            EXPECT_EQ(program.mouseState.lastY, MOUSE_HOME_Y);
        }
    }
}

TEST_F(ControlsTest, LeftButtonCapturesOncePerPress) {
    useMouse();
    machine.setMouse(1, MOUSE_HOME_X, MOUSE_HOME_Y);  // held throughout
    typeAfter(1, charKey('z'));
    // If the held button opened a second capture, this key would replace the Z in cell 1; while
    // navigating it does nothing.
    typeAfter(2, charKey('y'));
    typeAfter(3, ESCAPE);
    configureControls(program);
    EXPECT_EQ(program.settings.keyBindings[1], "Z");
    EXPECT_EQ(changedBinding(), 1) << "the held button does not capture again";
    EXPECT_EQ(program.mouseState.leftLatch, 1);
}

TEST_F(ControlsTest, AClickReplacesTheKeyTakenInTheSamePass) {
    // The keyboard is polled before the mouse: the Down arrow of the first pass is lost under
    // the click's Enter, so cell 1 captures the K.
    useMouse();
    machine.setMouse(1, MOUSE_HOME_X, MOUSE_HOME_Y);
    type({extendedKey(SCAN_DOWN), charKey('k'), ESCAPE});
    configureControls(program);
    // Had the Down arrow counted, the highlight would have reached cell 4 and the K would be bound
    // there.
    EXPECT_EQ(program.settings.keyBindings[1], "K");
    EXPECT_EQ(changedBinding(), 1);
}

TEST_F(ControlsTest, RightButtonLeaves) {
    useMouse();
    machine.setMouse(2, MOUSE_HOME_X, MOUSE_HOME_Y);
    typeAfter(5, ESCAPE);
    configureControls(program);
    // The right press sets the cell to MENU_BACK and acts as Enter, so the loop skips the capture
    // and returns in the same pass.
    EXPECT_EQ(machine.pendingKeys(), 1u) << "left before the Escape came";
    EXPECT_EQ(program.mouseState.rightLatch, 1);
}

TEST_F(ControlsTest, LatchedRightButtonDoesNotLeave) {
    useMouse();
    // Set as though this press had already been seen, so the button held below is not a fresh
    // press.
    program.mouseState.rightLatch = 1;
    machine.setMouse(2, MOUSE_HOME_X, MOUSE_HOME_Y);
    typeAfter(1, ESCAPE);
    configureControls(program);
    // The Escape was consumed, so the screen stayed open until it arrived.
    EXPECT_EQ(machine.pendingKeys(), 0u);
}

TEST_F(ControlsTest, BothButtonsHeldDoNothingButMotionMoves) {
    useMouse();
    program.mouseState.leftLatch = 0;
    // Both buttons down, and the pointer 8 below home, just over the threshold, which moves the
    // highlight from cell 1 to 4.
    machine.setMouse(3, MOUSE_HOME_X, MOUSE_HOME_Y + 8);
    typeAfter(1, ESCAPE);
    configureControls(program);
    ASSERT_EQ(keysTaken.size(), 1u) << "no capture took the Escape";
    EXPECT_EQ(machine.pendingKeys(), 0u) << "did not leave before the Escape";
    EXPECT_EQ(highlightedCell(pagesAtKeys[0]), 4);
    EXPECT_EQ(changedBinding(), 0);
    // With both buttons down neither counts as pressed, and neither latch is set.
    EXPECT_EQ(program.mouseState.leftLatch, 0);
    EXPECT_EQ(program.mouseState.rightLatch, 0);
}

TEST_F(ControlsTest, WithoutMouseTheKeyboardAloneWorks) {
    machine.setMousePresent(false);
    // The right button is down, so a single reading of the mouse would leave the screen before the
    // K could be bound.
    machine.setMouse(2, 0, 0);
    type({ENTER, charKey('k'), ESCAPE});
    configureControls(program);
    EXPECT_EQ(program.settings.keyBindings[1], "K");
    EXPECT_TRUE(machine.mouseCalls().empty());
}

}  // namespace
}  // namespace quorx
