/*
 * Walks a flat table of numbers once, drawing coloured blocks and pausing at the frame marks.
 */
#include "menu/title_animation.h"

#include "platform/cp437.h"
#include "screens/title_table.h"

namespace quorx {

void playTitleTable(TextConsole& console, std::span<const int16_t> table) {
    // Must come before clearScreen, which fills the screen with the current background.
    console.setBackground(0);
    console.clearScreen();
    std::size_t next = 0;
    while (next < table.size()) {
        const int16_t entry = table[next++];
        if (entry == TITLE_TABLE_END) return;
        if (entry == TITLE_FRAME_END) {
            console.waitSeconds(TITLE_FRAME_DELAY);
            continue;
        }
        // For {9, 3, 3, 0, 9, 4}, next is 5 after the second 9, and 5 + 2 exceeds 6.
        if (next + 2 > table.size()) return;  // a block cut short: nothing more to draw
        const int row = table[next++];
        const int column = table[next++];
        console.setForeground(entry);
        console.setCursor(row, column);
        console.printText(BLOCK_CELL);
    }
}

void playTitleAnimation(Program& program) {
    playTitleTable(program.console, titleTable());
}

}  // namespace quorx
