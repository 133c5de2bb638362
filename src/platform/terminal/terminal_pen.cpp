/*
 * Turns wanted positions, colours and glyphs into escape sequences appended to the caller's
 * string, and records what the terminal will hold once they arrive. Calls compare against that
 * record and mostly send just the difference, so the bytes must reach the terminal complete and in
 * order. put settles the colours, then the character set, then sends the glyph and advances the
 * column.
 */
#include "platform/terminal/terminal_pen.h"

namespace quorx::terminal {
namespace {

constexpr const char* CSI = "\x1b[";
// G0 designations: the VT100's line-drawing set (DEC special graphics), and ASCII.
constexpr const char* LINE_DRAWING_ON = "\x1b(0";
constexpr const char* LINE_DRAWING_OFF = "\x1b(B";

// The digits are found lowest first and pushed in reverse: 40 is stored as '0', '4' and sent as
// "40". The do loop lets 0 print as "0". n must not be negative.
void appendNumber(int n, std::string& out) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) out.push_back(digits[--count]);
}

// CSI n <final>, with the count left out when it is 1 (the default of every relative move).
void appendRelative(int n, char final, std::string& out) {
    out += CSI;
    if (n != 1) appendNumber(n, out);
    out.push_back(final);
}

// CSI row;column H, with the parts that are 1 left out.
void appendAbsolute(int row, int column, std::string& out) {
    out += CSI;
    // Row 1 is still written when a column follows: (1, 7) gives "1;7", (12, 1) gives "12" and (1,
    // 1) gives nothing.
    if (row != 1 || column != 1) appendNumber(row, out);
    if (column != 1) {
        out.push_back(';');
        appendNumber(column, out);
    }
    out.push_back('H');
}

void appendPart(const std::string& part, bool& first, std::string& out) {
    if (!first) out.push_back(';');
    out += part;
    first = false;
}

}  // namespace

void TerminalPen::reset(std::string& out) {
    out += CSI;
    out += "0m";
    // No attribute yields -1, so the next setAttribute sends both colours.
    foreground_ = background_ = DEFAULT_COLOR;
    setLineDrawing(false, out);
}

void TerminalPen::resetTo(uint8_t attribute, std::string& out) {
    foreground_ = attribute & 0x0F;
    // Three bits only: 0x8E gives foreground 14 and background 0, with bit 7 dropped.
    background_ = (attribute >> 4) & 0x07;
    out += CSI;
    out += "0;";
    out += foregroundSgr(mode_, foreground_);
    out.push_back(';');
    out += backgroundSgr(mode_, background_);
    out.push_back('m');
}

void TerminalPen::moveTo(int row, int column, std::string& out) {
    if (at(row, column)) return;
    // An unknown row is 0 and equals no 1-based row, so both same-row branches are skipped. The
    // same-column branch has to test for 0 itself, because forgetCursor leaves the old column in
    // place.
    if (row_ == row && column == 1) {
        out.push_back('\r');
    } else if (row_ == row) {
        appendRelative(column > column_ ? column - column_ : column_ - column,
                       column > column_ ? 'C' : 'D', out);
    } else if (row_ != 0 && column_ == column) {
        appendRelative(row > row_ ? row - row_ : row_ - row, row > row_ ? 'B' : 'A', out);
    } else {
        appendAbsolute(row, column, out);
    }
    row_ = row;
    column_ = column;
}

void TerminalPen::setAttribute(uint8_t attribute, std::string& out) {
    setColors(attribute & 0x0F, (attribute >> 4) & 0x07, out);
}

void TerminalPen::setColors(int foreground, int background, std::string& out) {
    // Resolved before the comparison, so the foreground counts as unchanged and at most the
    // background is sent.
    if (foreground == CellForm::ANY_COLOR) foreground = foreground_;
    if (foreground == foreground_ && background == background_) return;
    out += CSI;
    bool first = true;
    if (foreground != foreground_) appendPart(foregroundSgr(mode_, foreground), first, out);
    if (background != background_) appendPart(backgroundSgr(mode_, background), first, out);
    out.push_back('m');
    foreground_ = foreground;
    background_ = background;
}

void TerminalPen::setLineDrawing(bool on, std::string& out) {
    if (glyphs_ != GlyphSet::DEC_GRAPHICS) return;  // the others never switch
    const LineDrawing wanted = on ? LineDrawing::ON : LineDrawing::OFF;
    // UNKNOWN equals neither wanted state, so the first call after forgetCharacterSet does send a
    // sequence.
    if (lineDrawing_ == wanted) return;
    out += on ? LINE_DRAWING_ON : LINE_DRAWING_OFF;
    lineDrawing_ = wanted;
}

void TerminalPen::put(uint8_t character, uint8_t attribute, std::string& out) {
    const CellForm form = cellForm(glyphs_, character, attribute);
    setColors(form.foreground, form.background, out);
    // Text that shows the same in either set goes in whichever G0 holds.
    const bool either = !form.lineDrawing && form.text.size() == 1 &&
                        sameInLineDrawing(static_cast<uint8_t>(form.text[0])) &&
                        lineDrawing_ != LineDrawing::UNKNOWN;
    // After a line, 'A' goes out without a switch but 'b' needs ASCII back. While G0 is unknown
    // the set is sent even for 'A'.
    if (!either) setLineDrawing(form.lineDrawing, out);
    out += form.text;
    if (row_ == 0) return;
    // With 80 columns, a glyph put in column 80 makes this 81 and the row unknown, so the next
    // moveTo is absolute.
    if (++column_ > columns_) row_ = 0;
}

}  // namespace quorx::terminal
