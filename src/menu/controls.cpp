#include "menu/controls.h"

#include <array>
#include <optional>
#include <string>

#include "menu/main_menu.h"
#include "menu/menu_list.h"
#include "platform/cp437.h"
#include "ui/gamepad_bindings.h"
#include "ui/key_reader.h"
#include "ui/mouse_reader.h"
#include "ui/window_box.h"

namespace quorx {
namespace {

constexpr int WINDOW_FOREGROUND = 7, WINDOW_BACKGROUND = 1;
constexpr int CURRENT_FOREGROUND = 14, CURRENT_BACKGROUND = 5;
constexpr int LABEL_FOREGROUND = 15;
constexpr int CAPTURE_FOREGROUND = 30;  // yellow, blinking
constexpr int GRID_COLUMN = 54;
constexpr int MOTION_THRESHOLD = 7;

bool isCell(int16_t cell) {
    return cell >= 1 && cell <= KEY_BINDINGS;
}

// Where Up, Down, Left and Right lead from each cell. The cells stand as 1 2 3 / 4 . 5 /
// 6 7 8 / 9 10 11 / 12 . 13 / 14 15 16; Up and Down wrap top to bottom across both players,
// Left and Right wrap within a row.
struct CellMoves {
    int16_t up, down, left, right;
};
constexpr std::array<CellMoves, KEY_BINDINGS> CELL_MOVES = {{
    {14, 4, 3, 2},
    {15, 7, 1, 3},
    {16, 5, 2, 1},
    {1, 6, 5, 5},
    {3, 8, 4, 4},
    {4, 9, 8, 7},
    {2, 10, 6, 8},
    {5, 11, 7, 6},
    {6, 12, 11, 10},
    {7, 15, 9, 11},
    {8, 13, 10, 9},
    {9, 14, 13, 13},
    {11, 16, 12, 12},
    {12, 1, 16, 15},
    {10, 2, 14, 16},
    {13, 3, 15, 14},
}};

struct ExtendedName {
    uint8_t scanCode;
    const char* name;
};
constexpr std::array<ExtendedName, 20> EXTENDED_NAMES = {{
    {SCAN_UP, "Up  "},   {SCAN_DOWN, "Down"}, {SCAN_LEFT, "Left"}, {SCAN_RIGHT, "Rght"},
    {SCAN_HOME, "Home"}, {SCAN_END, "End "},  {SCAN_PGUP, "PgUp"}, {SCAN_PGDN, "PgDn"},
    {SCAN_INS, "Ins "},  {SCAN_DEL, "Del "},  {59, "F1  "},        {60, "F2  "},
    {61, "F3  "},        {62, "F4  "},        {63, "F5  "},        {64, "F6  "},
    {65, "F7  "},        {66, "F8  "},        {67, "F9  "},        {SCAN_F10, "F10 "},
}};

// Indexed by the shift index of a shift key held alone.
constexpr std::array<const char*, 4> SHIFT_NAMES = {"RSft", "LSft", "Ctrl", "Alt "};

// A captured key as it is stored, and the four characters that name it.
struct Binding {
    KeyCode key;
    std::string name;
};

std::optional<Binding> extendedBinding(const KeyCode& key) {
    for (const ExtendedName& e : EXTENDED_NAMES)
        if (e.scanCode == scanCodeOf(key)) return Binding{key, e.name};
    return std::nullopt;
}

std::optional<Binding> characterBinding(char c) {
    switch (c) {
        case KEY_ENTER:
        case KEY_ESCAPE:
            return std::nullopt;
        case KEY_TAB:
            return Binding{charKey(c), "Tab "};
        case KEY_BACKSPACE:
            return Binding{charKey(c), "Bksp"};
        case KEY_SPACE:
            return Binding{charKey(c), "Spc "};
        default:
            break;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Binding{charKey(c), std::string(1, c) + "   "};
}

// Nothing for a key that cancels the capture.
std::optional<Binding> bindingFor(const KeyCode& key) {
    switch (key.size()) {
        case 1:
            return characterBinding(key[0]);
        case 2:
            return extendedBinding(key);
        case 3: {
            const auto index = static_cast<std::size_t>(static_cast<uint8_t>(key[2]));
            if (index < SHIFT_NAMES.size()) return Binding{key, SHIFT_NAMES[index]};
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

void openControlsWindow(Program& p) {
    TextConsole& console = p.console;
    drawWindowBox(console, 5, 51, 23, 78, WINDOW_FOREGROUND, WINDOW_BACKGROUND, BORDER_SINGLE,
                  false, true);
    const std::string topEdge = cp437("┌──────┬──────┬──────┐");
    const std::string cells = cp437("│      │      │      │");
    const std::string innerEdge = cp437("├──────┼──────┼──────┤");
    const std::string bottomEdge = cp437("└──────┴──────┴──────┘");
    const std::array<const std::string*, 7> grid = {&topEdge,   &cells, &innerEdge, &cells,
                                                    &innerEdge, &cells, &bottomEdge};
    console.setColor(WINDOW_FOREGROUND, WINDOW_BACKGROUND);
    for (int firstRow : {7, 15}) {
        for (std::size_t i = 0; i < grid.size(); ++i) {
            console.setCursor(firstRow + static_cast<int>(i), GRID_COLUMN);
            console.printLine(*grid[i]);
        }
    }
    console.setForeground(LABEL_FOREGROUND);
    console.setCursor(10, 62);
    console.printLine("Plyr 1");
    console.setCursor(18, 62);
    console.printLine("Plyr 2");
}

// Waits for the new key of cell k and binds it, unless the key cancels.
void captureKey(Program& p, int16_t k) {
    TextConsole& console = p.console;
    console.setColor(CAPTURE_FOREGROUND, WINDOW_BACKGROUND);
    console.setCursor(p.tables.keyCellRows[k], p.tables.keyCellCols[k]);
    console.printLine(cp437(" █    "));
    KeyCode key;
    do key = readKey(console);
    while (key.empty());
    const std::optional<Binding> binding = bindingFor(key);
    if (!binding) return;
    p.tables.keyNames[k].replace(1, 4, binding->name);
    p.settings.keyBindings[k] = binding->key;
    bindGamepads(p);  // the pads follow the keys
}

void moveAndRedraw(Program& p, int16_t& controlsCell, int scanCode) {
    moveKeyCell(controlsCell, scanCode);
    drawKeyCells(p, controlsCell);
}

// One read of the mouse: a fresh left press acts as Enter, a fresh right press leaves, and
// each change of the text cell under the pointer moves the highlight, once per axis.
void mouseStep(Program& p, int16_t& controlsCell, KeyCode& key) {
    const MouseMove move = readMouseMove(p.mouse, p.mouseState, MouseButtons::BOTH);
    if (move.press == MousePress::LEFT) {
        key = charKey(KEY_ENTER);
    } else if (move.press == MousePress::RIGHT) {
        controlsCell = MENU_BACK;
        key = charKey(KEY_ENTER);
    }
    if (move.dy < -MOTION_THRESHOLD) {
        moveAndRedraw(p, controlsCell, SCAN_UP);
    } else if (move.dy > MOTION_THRESHOLD) {
        moveAndRedraw(p, controlsCell, SCAN_DOWN);
    }
    if (move.dx < -MOTION_THRESHOLD) {
        moveAndRedraw(p, controlsCell, SCAN_LEFT);
    } else if (move.dx > MOTION_THRESHOLD) {
        moveAndRedraw(p, controlsCell, SCAN_RIGHT);
    }
    recentreMouseNearEdges(p.mouse, p.mouseState);
}

}  // namespace

void drawKeyCells(Program& p, const int16_t& controlsCell) {
    TextConsole& console = p.console;
    for (int16_t k = 1; k <= KEY_BINDINGS; ++k) {
        console.setColor(WINDOW_FOREGROUND, WINDOW_BACKGROUND);
        if (k == controlsCell) console.setColor(CURRENT_FOREGROUND, CURRENT_BACKGROUND);
        console.setCursor(p.tables.keyCellRows[k], p.tables.keyCellCols[k]);
        console.printLine(p.tables.keyNames[k]);
    }
}

void moveKeyCell(int16_t& controlsCell, int scanCode) {
    if (!isCell(controlsCell)) return;
    const CellMoves& moves = CELL_MOVES[static_cast<std::size_t>(controlsCell - 1)];
    switch (scanCode) {
        case SCAN_UP:
            controlsCell = moves.up;
            break;
        case SCAN_DOWN:
            controlsCell = moves.down;
            break;
        case SCAN_LEFT:
            controlsCell = moves.left;
            break;
        case SCAN_RIGHT:
            controlsCell = moves.right;
            break;
        default:
            break;
    }
}

void configureControls(Program& p) {
    openControlsWindow(p);
    int16_t controlsCell = 1;
    for (;;) {
        drawKeyCells(p, controlsCell);
        // The plain poll: a shift key held alone gives nothing while navigating.
        KeyCode key = p.console.pollKey();
        // Kept as on the PC: a button press replaces a key taken in the same pass.
        if (p.mouseState.present != 0) mouseStep(p, controlsCell, key);
        if (key.size() == 2) {
            moveKeyCell(controlsCell, scanCodeOf(key));
        } else if (key == charKey(KEY_ESCAPE)) {
            controlsCell = MENU_BACK;
            key = charKey(KEY_ENTER);
        }
        if (key != charKey(KEY_ENTER)) continue;
        if (isCell(controlsCell)) captureKey(p, controlsCell);
        if (controlsCell == MENU_BACK) {
            drawMainMenuBackground(p);
            return;
        }
    }
}

}  // namespace quorx
