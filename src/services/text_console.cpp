/*
 * Turns text into cells of the machine's text page, with rows and columns counted from 1 and one
 * cursor and colour pair shared by all printing. Ordinary text goes through putCharacter, which
 * wraps before it writes and scrolls by way of newLine. DOS output uses the same cursor, wrap and
 * scroll but obeys CR and LF itself.
 */
#include "services/text_console.h"

#include <cstdlib>

namespace quorx {

void TextConsole::endProgram(int status) {
    machine_.endProgram(status);
    std::abort();  // a machine's endProgram never returns
}

void TextConsole::setCursor(int row, int column) {
    row_ = row;
    column_ = column;
}

void TextConsole::setColor(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
}

uint8_t TextConsole::attribute() const {
    return makeAttribute(foreground_ & 0x0F, background_ & 0x07, (foreground_ & 0x10) != 0);
}

void TextConsole::scrollUp() {
    TextPage& p = page();
    // Rows are copied from the top down, so each is read before it is overwritten; the other order
    // would spread the last row over the whole page.
    for (int r = 1; r < SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c)
            p.setCell(r, c, p.character(r + 1, c), p.attribute(r + 1, c));
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) p.setCell(SCREEN_ROWS, c, ' ', attribute());
}

void TextConsole::newLine() {
    column_ = 1;
    if (row_ >= SCREEN_ROWS) {
        scrollUp();
        row_ = SCREEN_ROWS;
    } else {
        ++row_;
    }
}

void TextConsole::putCharacter(uint8_t character) {
    // The wrap waits for the next character: text that ends in column 80 leaves the cursor at 81,
    // and on the last row nothing scrolls yet.
    if (column_ > SCREEN_COLUMNS) newLine();
    page().setCell(row_, column_, character, attribute());
    ++column_;
}

void TextConsole::printText(std::string_view text) {
    for (char c : text) putCharacter(static_cast<uint8_t>(c));
}

void TextConsole::printLine(std::string_view text) {
    printText(text);
    newLine();
}

std::string TextConsole::integerText(int n) {
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + std::string.
    std::string text(1, n < 0 ? '-' : ' ');
    text += std::to_string(std::abs(n));
    return text;
}

void TextConsole::printInteger(int n) {
    printText(integerText(n) + " ");
}

void TextConsole::clearScreen() {
    TextPage& p = page();
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) p.setCell(r, c, ' ', attribute());
    setCursor(1, 1);
}

void TextConsole::writeDosString(std::string_view text) {
    TextPage& p = page();
    for (char ch : text) {
        if (ch == '\r') {
            column_ = 1;
        } else if (ch == '\n') {
            // LF keeps the column; only CR returns it to 1.
            if (row_ >= SCREEN_ROWS)
                scrollUp();
            else
                ++row_;
        } else {
            if (column_ > SCREEN_COLUMNS) newLine();
            p.setCell(row_, column_, static_cast<uint8_t>(ch), p.attribute(row_, column_));
            ++column_;
        }
    }
}

float TextConsole::clockSeconds() {
    return static_cast<float>(machine_.clockTicks() * SECONDS_PER_TICK);
}

void TextConsole::waitSeconds(float delay) {
    float start = clockSeconds();
    // A reading below the start means the clock has passed midnight; without that test the
    // difference would be negative and the wait would go on.
    while (clockSeconds() >= start && clockSeconds() - start <= delay) {
    }
}

}  // namespace quorx
