/*
 * Draws a column of items and lets the keyboard or mouse pick one. The caller draws the list
 * first, since the loop redraws only when a handler asks for it. Each pass takes a mouse step, if
 * a mouse is present, and then polls one key. The handlers share the caller's highlight by
 * reference and turn every accepting or leaving key into Enter, which ends the loop.
 */
#include "menu/menu_list.h"

#include "ui/mouse_reader.h"

namespace quorx {
namespace {

constexpr int NORMAL_FOREGROUND = 7, NORMAL_BACKGROUND = 1;
constexpr int CURRENT_FOREGROUND = 14, CURRENT_BACKGROUND = 5;

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The first character of an item after its leading blanks, or 0 for an all-blank item.
char firstLetter(const std::string& item) {
    auto at = item.find_first_not_of(' ');
    return at == std::string::npos ? '\0' : item[at];
}

struct ListArgs {
    Program& program;
    int baseRow, baseCol;
    std::span<const std::string> items;
    // The caller's own variable, so a step made here is seen at once by the loop and, after it, by
    // the caller.
    int16_t& current;

    int16_t last() const { return static_cast<int16_t>(items.size()); }
    void redraw() const { drawMenuList(program, baseRow, baseCol, items, current); }
    void stepUp() const {
        if (--current < 1) current = last();
        redraw();
    }
    void stepDown() const {
        if (++current > last()) current = 1;
        redraw();
    }
    // The item printed in the cell, or 0 for none.
    int16_t itemAt(const TapCell& cell) const {
        // With baseRow 10, baseCol 18 and 25-character items, row 22 gives item 12, and columns 18
        // to 42 hit it while 43 misses.
        const int i = cell.row - baseRow;
        if (i < 1 || i > last() || cell.column < baseCol) return 0;
        const auto width = static_cast<int>(items[static_cast<std::size_t>(i - 1)].size());
        return cell.column < baseCol + width ? static_cast<int16_t>(i) : 0;
    }
};

// A finger's tap on an item chooses that item (a finger cannot move the highlight first, as a
// mouse does); a tap anywhere else is a click, which chooses the highlighted item.
void chooseTapped(const ListArgs& list, const std::optional<TapCell>& tap) {
    const int16_t tapped = tap ? list.itemAt(*tap) : 0;
    if (tapped == 0 || tapped == list.current) return;
    list.current = tapped;
    list.redraw();
}

// One mouse step; true when a button chose (`result` set).
bool mouseStep(const ListArgs& list, int16_t& result) {
    Program& p = list.program;
    const MouseMove move = readMouseMove(p.mouse, p.mouseState, MouseButtons::BOTH);
    if (move.press == MousePress::LEFT) {
        chooseTapped(list, move.tap);
        result = list.current;
        return true;
    }
    if (move.press == MousePress::RIGHT) {
        // Unlike Left or Escape, this leaves `current` on the highlighted item; only the result
        // says back.
        result = MENU_BACK;
        return true;
    }
    // Only the sign of dy counts, so one reading moves the highlight by one item however far the
    // mouse went.
    if (move.dy < 0) {
        list.stepUp();
    } else if (move.dy > 0) {
        list.stepDown();
    }
    recentreMouseNearRows(p.mouse, p.mouseState);
    return false;
}

// Acts on a two-character key; returns the key as it stands afterwards.
KeyCode extendedKeyStep(const ListArgs& list, const KeyCode& key) {
    switch (scanCodeOf(key)) {
        case SCAN_UP:
            list.stepUp();
            break;
        case SCAN_DOWN:
            list.stepDown();
            break;
        case SCAN_HOME:
        case SCAN_PGUP:
            list.current = 1;
            list.redraw();
            break;
        case SCAN_END:
        case SCAN_PGDN:
            list.current = list.last();
            list.redraw();
            break;
        case SCAN_LEFT:
            // The loop returns `current` on Enter, so leaving is done by storing MENU_BACK there
            // first.
            list.current = MENU_BACK;
            return charKey(KEY_ENTER);
        case SCAN_RIGHT:
            return charKey(KEY_ENTER);
        default:
            break;
    }
    return key;
}

// The first item with a matching letter wins, so a later item with the same initial can't be
// reached by letter. A key that matches nothing comes back unchanged, which is how a real Enter
// gets through to the loop.
KeyCode characterKeyStep(const ListArgs& list, const KeyCode& key) {
    for (int16_t i = 1; i <= list.last(); ++i) {
        const char first = firstLetter(list.items[static_cast<std::size_t>(i - 1)]);
        if (first != '\0' && upper(key[0]) == upper(first)) {
            list.current = i;
            list.redraw();
            return charKey(KEY_ENTER);
        }
    }
    if (key[0] == KEY_ESCAPE) {
        list.current = MENU_BACK;
        return charKey(KEY_ENTER);
    }
    return key;
}

}  // namespace

// A `current` outside 1..n, such as MENU_BACK, highlights nothing.
void drawMenuList(Program& program, int baseRow, int baseCol, std::span<const std::string> items,
                  int16_t current) {
    TextConsole& console = program.console;
    for (std::size_t i = 1; i <= items.size(); ++i) {
        console.setCursor(baseRow + static_cast<int>(i), baseCol);
        console.setColor(NORMAL_FOREGROUND, NORMAL_BACKGROUND);
        if (static_cast<int>(i) == current)
            console.setColor(CURRENT_FOREGROUND, CURRENT_BACKGROUND);
        console.printText(items[i - 1]);
    }
}

int16_t runMenuList(Program& program, int baseRow, int baseCol, std::span<const std::string> items,
                    int16_t& current) {
    const ListArgs list{program, baseRow, baseCol, items, current};
    for (;;) {
        if (program.mouseState.present != 0) {
            int16_t chosen = 0;
            // A click returns before the keyboard is polled, so a waiting key stays queued for the
            // next reader.
            if (mouseStep(list, chosen)) return chosen;
        }
        KeyCode key = program.console.pollKey();
        if (key.size() == 2) {
            key = extendedKeyStep(list, key);
        } else if (key.size() == 1) {
            key = characterKeyStep(list, key);
        }
        // A two-character key that only moved the highlight fails this test, and the loop goes on.
        if (key.size() == 1 && key[0] == KEY_ENTER) return current;
    }
}

}  // namespace quorx
