/*
 * Runs the program from start-up to its end as one loop over the main menu. Start-up sets the
 * settings and menu texts to their first state, draws the picture and highlights item 1. A pass of
 * the loop draws the list, waits for a choice, stores it in mainMenuCurrent and acts on it. After
 * an action that covers the screen the picture is drawn again, and the list goes on top in the
 * next pass. Settings and text tables share one Program and the option items change both, so the
 * two must start out in agreement.
 */
#include "menu/main_menu.h"

#include "game/match.h"
#include "menu/controls.h"
#include "menu/main_menu_items.h"
#include "menu/menu_list.h"
#include "menu/options.h"
#include "menu/pages.h"
#include "menu/title_animation.h"
#include "screens/images.h"
#include "ui/gamepad_bindings.h"

namespace quorx {
namespace {

// Shifts a plain array into a table that counts from 1: values[0] lands in table[1], values[N - 1]
// in table[N]. Both sizes are the same N, so a list of the wrong length does not compile.
template <std::size_t N, typename T>
void fill(OneBased<T, N>& table, const T (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i) table[static_cast<int>(i + 1)] = values[i];
}

void startUp(Program& p) {
    p.console.seedRandom(p.console.clockSeconds());
    resetMouse(p.mouse, p.mouseState);
    // Runs whether or not a driver answered.
    setMousePosition(p.mouse, MOUSE_HOME_X, MOUSE_HOME_Y);
    // The spot just set becomes the last known one, so the first menu does not take the jump there
    // as movement by the player.
    p.mouseState.lastY = MOUSE_HOME_Y;
    p.mouseState.lastX = MOUSE_HOME_X;
    p.mouseState.leftLatch = 0;
    p.mouseState.rightLatch = 0;
    setDefaults(p.settings);
    bindGamepads(p);  // beyond the PC: game controllers act as the players' keys
    loadMenuTables(p.tables);
    playTitleAnimation(p);
    drawMainMenuBackground(p);
    p.mainMenuCurrent = 1;
}

[[noreturn]] void exitSequence(Program& p) {
    p.console.setBackground(0);
    p.console.clearScreen();
    drawScreenImage(p.console, IMAGE_FAREWELL, 0);
    p.console.setCursor(24, 1);
    p.console.endProgram(0);
}

void clearAndRedrawBackground(Program& p) {
    p.console.setBackground(0);
    p.console.clearScreen();
    drawMainMenuBackground(p);
}

// Acts on the main menu's choice; false for Quit or backing out.
bool actOn(Program& p, int16_t choice) {
    switch (choice) {
        case ITEM_PLAY_GAME:
            playMatch(p);
            clearAndRedrawBackground(p);
            return true;
        case ITEM_INSTRUCTIONS:
            showInstructions(p);
            drawMainMenuBackground(p);
            return true;
        case ITEM_NUMBER_OF_PLAYERS:
            togglePlayerCount(p);
            return true;
        case ITEM_ALLOW_DIAGONALS:
            toggleAllowDiagonals(p);
            return true;
        case ITEM_TRAILS_DISAPPEAR:
            toggleTrailsDisappear(p);
            return true;
        case ITEM_OBSTACLES:
            toggleObstacles(p);
            return true;
        case ITEM_MAX_OBSTACLES:
            cycleMaxObstacles(p);
            return true;
        case ITEM_SPEED:
            markChosenItem(p);
            speedMenu(p);
            return true;
        case ITEM_COLORS:
            markChosenItem(p);
            colorMenu(p);
            return true;
        case ITEM_CONTROLS:
            markChosenItem(p);
            configureControls(p);  // redraws the background itself
            return true;
        case ITEM_ABOUT:
            showInformationPages(p);
            drawMainMenuBackground(p);
            return true;
        default:
            return false;  // Quit, or MENU_BACK
    }
}

}  // namespace

void setDefaults(Settings& s) {
    s = Settings{};
}

// Puts the item texts back to the stored ones, which show 1 player, no diagonals, disappearing
// trails, no obstacles and a maximum of 5. The option items patch these strings in place, so a
// call after the settings have changed would leave texts and values apart.
void loadMenuTables(TextTables& t) {
    const std::string speeds[] = {"  Suicidal         ", "  Interesting      ",
                                  "  Normal           ", "  Easy             ",
                                  "  Boring           "};
    const std::string targets[] = {
        "  Background       ", "  Snake 1          ", "  Snake 2          ", "  Snake 3          ",
        "  Snake 4          ", "  Border           ", "  Obstacles        "};
    const std::string colors[] = {
        "  Black          ", "  Blue           ", "  Green          ", "  Cyan           ",
        "  Red            ", "  Magenta        ", "  Brown          ", "  White          ",
        "  Grey           ", "  Bright Blue    ", "  Bright Green   ", "  Bright Cyan    ",
        "  Bright Red     ", "  Bright Magenta ", "  Yellow         ", "  Bright White   ",
    };
    const std::string keys[] = {" Home ", " Up   ", " PgUp ", " Left ", " Rght ", " End  ",
                                " Down ", " PgDn ", " Q    ", " W    ", " E    ", " A    ",
                                " D    ", " Z    ", " X    ", " C    "};
    // Entry k - 1 of both lists places key name k: key 4, Left, goes to row 10, column 55, and key
    // 5 to row 10, column 69.
    const int16_t rows[] = {8, 8, 8, 10, 10, 12, 12, 12, 16, 16, 16, 18, 18, 20, 20, 20};
    const int16_t cols[] = {55, 62, 69, 55, 69, 55, 62, 69, 55, 62, 69, 55, 69, 55, 62, 69};
    for (int i = 1; i <= MAIN_MENU_ITEMS; ++i) t.mainMenuItems[i] = mainMenuEntry(i).text;
    fill(t.speedNames, speeds);
    fill(t.colorTargetNames, targets);
    fill(t.colorNames, colors);
    fill(t.keyNames, keys);
    for (int k = 1; k <= 16; ++k) {
        t.keyCellRows[k] = rows[k - 1];
        t.keyCellCols[k] = cols[k - 1];
    }
}

void drawMainMenuBackground(Program& p) {
    drawScreenImage(p.console, IMAGE_MAIN_MENU, 0);
}

void runProgram(Program& p) {
    startUp(p);
    for (;;) {
        const auto items = p.tables.mainMenuItems.span();
        drawMenuList(p, MAIN_MENU_BASE_ROW, MAIN_MENU_BASE_COL, items, p.mainMenuCurrent);
        const int16_t choice =
            runMenuList(p, MAIN_MENU_BASE_ROW, MAIN_MENU_BASE_COL, items, p.mainMenuCurrent);
        // Stored before actOn, because markChosenItem reads the number from here to find the row
        // to reprint. A right click returns 20 without moving the highlight, but that choice ends
        // the program.
        p.mainMenuCurrent = choice;
        if (!actOn(p, choice)) exitSequence(p);
    }
}

}  // namespace quorx
