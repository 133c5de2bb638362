#pragma once
// The text console: cursor, colours, printing, clearing, keyboard poll, clock and random
// numbers, written once over the machine's text page, key buffer and clock.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_code.h"
#include "platform/machine.h"

namespace quorx {

class TextConsole {
  public:
    explicit TextConsole(Machine& machine) : machine_(machine) {}

    void setCursor(int row, int column);
    // Foreground 0-31 (16-31 blink); background 0-15, of which only the low three bits show.
    void setColor(int foreground, int background);
    void setForeground(int foreground) { foreground_ = foreground; }
    void setBackground(int background) { background_ = background; }

    // Text is CP437 bytes. The cursor stays after the text; text past column 80 goes on in
    // the next row, and past the last row the screen scrolls up, as on the PC.
    void printText(std::string_view text);
    // As printText, then the cursor goes to column 1 of the next row.
    void printLine(std::string_view text);
    // A minus sign or a blank, the digits, one blank.
    void printInteger(int n);
    static std::string integerText(int n);
    // All cells blank in the current colours; cursor to row 1, column 1.
    void clearScreen();
    // DOS string output: characters at the cursor, keeping the cells' attributes; CR and LF move
    // the cursor.
    void writeDosString(std::string_view text);

    KeyCode pollKey() { return machine_.takeKey(); }
    uint8_t shiftState() { return machine_.shiftState(); }
    // Seconds since midnight in whole PC ticks, single precision.
    float clockSeconds();
    // Waits until the clock is more than `delay` past the start, or has passed midnight.
    void waitSeconds(float delay);
    void seedRandom(float seed) { machine_.seedRandom(seed); }
    float randomUnit() { return machine_.randomUnit(); }
    [[noreturn]] void endProgram(int status = 0);

    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    uint8_t attribute() const;

    Machine& machine() { return machine_; }
    TextPage& page() { return machine_.colorMemory(); }

  private:
    void putCharacter(uint8_t character);
    void newLine();
    void scrollUp();

    Machine& machine_;
    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
};

}  // namespace quorx
