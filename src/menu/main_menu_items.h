#pragma once
// The main menu's twelve items in one table: their numbers, their texts as stored and where the
// option items write their values into those texts. Item i stands at row MAIN_MENU_BASE_ROW + i,
// column MAIN_MENU_BASE_COL.
#include <array>
#include <cstdint>
#include <string_view>

namespace quorx {

constexpr int MAIN_MENU_BASE_ROW = 10;
constexpr int MAIN_MENU_BASE_COL = 18;

enum MainMenuItem : int16_t {
    ITEM_PLAY_GAME = 1,
    ITEM_INSTRUCTIONS,
    ITEM_NUMBER_OF_PLAYERS,
    ITEM_ALLOW_DIAGONALS,
    ITEM_TRAILS_DISAPPEAR,
    ITEM_OBSTACLES,
    ITEM_MAX_OBSTACLES,
    ITEM_SPEED,
    ITEM_COLORS,
    ITEM_CONTROLS,
    ITEM_ABOUT,
    ITEM_QUIT,
};
constexpr int MAIN_MENU_ITEMS = ITEM_QUIT;

struct MainMenuEntry {
    std::string_view text;  // 25 characters, blanks included
    int valueColumn;        // 1-based character of the text where the option's value starts, or 0
};

// Indexed by item - 1. Each value column is the character just after the "- " of its text.
constexpr std::array<MainMenuEntry, MAIN_MENU_ITEMS> MAIN_MENU = {{
    {"  Play Game              ", 0},
    {"  Instructions           ", 0},
    {"  Number of Players - 1  ", 23},  // the digit
    {"  Allow Diagonals - No   ", 21},  // "Yes" or "No "
    {"  Trails Disappear - Yes ", 22},  // "Yes" or "No "
    {"  Obstacles - No         ", 15},  // "Yes" or "No "
    {"  Max. Obstacles - 5     ", 20},  // the number; its sign blank goes on character 19
    {"  Speed                  ", 0},
    {"  Colors                 ", 0},
    {"  Controls               ", 0},
    {"  About the Program      ", 0},
    {"  Quit                   ", 0},
}};

constexpr const MainMenuEntry& mainMenuEntry(int item) {
    return MAIN_MENU[static_cast<std::size_t>(item - 1)];
}

// The value columns follow the texts: the character after "- ", for the option items only.
constexpr bool valueColumnsMatchTexts() {
    for (const MainMenuEntry& e : MAIN_MENU) {
        const auto dash = e.text.find("- ");
        const int expected = dash == std::string_view::npos ? 0 : static_cast<int>(dash) + 3;
        if (e.valueColumn != expected || e.text.size() != 25) return false;
    }
    return true;
}
static_assert(valueColumnsMatchTexts());

}  // namespace quorx
