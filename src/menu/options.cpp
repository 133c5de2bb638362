#include "menu/options.h"

#include <string>
#include <string_view>

#include "menu/main_menu.h"
#include "menu/main_menu_items.h"
#include "menu/menu_list.h"
#include "ui/window_box.h"

namespace quorx {
namespace {

constexpr int WINDOW_FOREGROUND = 7, WINDOW_BACKGROUND = 1;
constexpr int MARKED_FOREGROUND = 7, MARKED_BACKGROUND = 5;
constexpr int16_t MAX_OBSTACLES_LOW = 5, MAX_OBSTACLES_HIGH = 25;

// Copies `text` over `item` from the 1-based character `position`; the item keeps its length.
void patchItem(std::string& item, int position, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(position - 1) + i;
        if (at < item.size()) item[at] = text[i];
    }
}

// A Yes/No option: 0 becomes 1 ("Yes"), 1 becomes 0 ("No " covers the "s" of "Yes"); any
// other value is left alone.
void toggleFlag(Program& p, int16_t& flag, int item) {
    const int position = mainMenuEntry(item).valueColumn;
    if (flag == 0) {
        flag = 1;
        patchItem(p.tables.mainMenuItems[item], position, "Yes");
    } else if (flag == 1) {
        flag = 0;
        patchItem(p.tables.mainMenuItems[item], position, "No ");
    }
}

bool inRange(int16_t value, int16_t low, int16_t high) {
    return value >= low && value <= high;
}

void growWindow(Program& p, int top, int left, int bottom, int right, bool shadow) {
    drawWindowBox(p.console, top, left, bottom, right, WINDOW_FOREGROUND, WINDOW_BACKGROUND,
                  BORDER_SINGLE, shadow, true);
}

// The colour list for target t (1..7), which edits entry t - 1 of the colours.
void chooseColorFor(Program& p, int16_t target) {
    growWindow(p, 4, 53, 23, 75, false);
    int16_t& entry = p.settings.colors[static_cast<std::size_t>(target - 1)];
    int16_t current = static_cast<int16_t>(entry + 1);
    const auto names = p.tables.colorNames.span();
    drawMenuList(p, 5, 56, names, current);
    current = runMenuList(p, 5, 56, names, current);
    drawMainMenuBackground(p);
    if (inRange(current, 1, 16)) entry = static_cast<int16_t>(current - 1);
}

}  // namespace

void togglePlayerCount(Program& p) {
    int16_t& count = p.settings.playerCount;
    if (!inRange(count, 0, 2)) return;
    count = static_cast<int16_t>((count + 1) % 3);  // 1 -> 2 -> 0 -> 1
    patchItem(p.tables.mainMenuItems[ITEM_NUMBER_OF_PLAYERS],
              mainMenuEntry(ITEM_NUMBER_OF_PLAYERS).valueColumn, std::to_string(count));
}

void toggleAllowDiagonals(Program& p) {
    toggleFlag(p, p.settings.allowDiagonals, ITEM_ALLOW_DIAGONALS);
}

void toggleTrailsDisappear(Program& p) {
    toggleFlag(p, p.settings.trailsDisappear, ITEM_TRAILS_DISAPPEAR);
}

void toggleObstacles(Program& p) {
    toggleFlag(p, p.settings.obstaclesOn, ITEM_OBSTACLES);
}

void cycleMaxObstacles(Program& p) {
    int16_t& most = p.settings.maxObstacles;
    std::string& item = p.tables.mainMenuItems[ITEM_MAX_OBSTACLES];
    const int digits = mainMenuEntry(ITEM_MAX_OBSTACLES).valueColumn;
    if (most == MAX_OBSTACLES_HIGH) {
        most = MAX_OBSTACLES_LOW;
        // Kept as on the PC: only the two digits are overwritten; the blank that the
        // two-digit numbers wrote after them stays.
        patchItem(item, digits, "5 ");
        return;
    }
    ++most;
    // The number's sign blank falls on the blank before the digits.
    patchItem(item, digits - 1, TextConsole::integerText(most) + " ");
}

void markChosenItem(Program& p) {
    p.console.setColor(MARKED_FOREGROUND, MARKED_BACKGROUND);
    p.console.setCursor(MAIN_MENU_BASE_ROW + p.mainMenuCurrent, MAIN_MENU_BASE_COL);
    p.console.printText(p.tables.mainMenuItems[p.mainMenuCurrent]);
}

void speedMenu(Program& p) {
    growWindow(p, 9, 51, 17, 75, false);
    int16_t current = p.settings.speedLevel;
    const auto names = p.tables.speedNames.span();
    drawMenuList(p, 10, 54, names, current);
    current = runMenuList(p, 10, 54, names, current);
    if (inRange(current, 1, 5)) p.settings.speedLevel = current;
    drawMainMenuBackground(p);
}

void colorMenu(Program& p) {
    growWindow(p, 11, 18, 21, 42, true);
    int16_t target = 1;  // Background, on every opening
    const auto targets = p.tables.colorTargetNames.span();
    drawMenuList(p, 12, 21, targets, target);
    target = runMenuList(p, 12, 21, targets, target);
    if (inRange(target, 1, 7)) {
        p.console.setColor(MARKED_FOREGROUND, MARKED_BACKGROUND);
        p.console.setCursor(target + 12, 21);
        p.console.printText(p.tables.colorTargetNames[target]);
        chooseColorFor(p, target);
    }
    // In every case: the target window and its shadow go, in the panel's blue.
    clearRect(p.console, 11, 18, 22, 44, WINDOW_BACKGROUND);
}

}  // namespace quorx
