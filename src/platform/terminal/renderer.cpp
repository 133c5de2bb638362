/*
 * Turns a page of character and attribute cells into the bytes that bring a terminal up to date. A
 * frame is first resolved for its blink phase into display_, then takes one of three ways: the
 * size message, a full repaint, or a comparison with shown_, the cells sent last. The chosen way
 * fills body_, which render() appends to the caller's string. pen_ remembers cursor and colours
 * from frame to frame, so the bytes must reach the terminal complete and in order; otherwise
 * invalidate() has to come before the next frame.
 */
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/terminal/escape_codes.h"

namespace quorx::terminal {
namespace {

constexpr const char* CLEAR_SCREEN = "\x1b[2J";
// A gap longer than this costs more to rewrite than any cursor jump.
constexpr int MAX_GAP = 10;
constexpr uint8_t BLINK_BIT = 0x80;
constexpr uint8_t BACKGROUND_BITS = 0x70;

// The colours a cell shows in a blink phase. A blinking character shows in phase 0 and is blank
// in phase 1: its foreground drawn in its background colour.
uint8_t shownAttribute(uint8_t attribute, int phase) {
    if ((attribute & BLINK_BIT) == 0) return attribute;
    if (phase == 0) return static_cast<uint8_t>(attribute & ~BLINK_BIT);
    // Bits 4-6 copied into bits 0-2 make the foreground equal the background: 0xCF keeps 0x40,
    // adds 0x04 and gives 0x44, red on red.
    return static_cast<uint8_t>((attribute & BACKGROUND_BITS) |
                                ((attribute & BACKGROUND_BITS) >> 4));
}

// `page` as it shows in `phase` into `shown`.
void showInPhase(const TextPage& page, int phase, TextPage& shown) {
    for (std::size_t offset = 0; offset < PAGE_BYTES; offset += 2)
        shown.store(offset, page.bytes()[offset], shownAttribute(page.bytes()[offset + 1], phase));
}

std::string tooSmallText(TerminalSize size) {
    return "QUORX needs a terminal of " + std::to_string(SCREEN_COLUMNS) + " x " +
           std::to_string(SCREEN_ROWS) + "; this one is " + std::to_string(size.columns) + " x " +
           std::to_string(size.rows) + ".";
}

bool rowChanged(const TextPage& a, const TextPage& b, int row) {
    std::size_t offset = TextPage::offsetOf(row, 1);
    return std::memcmp(a.bytes().data() + offset, b.bytes().data() + offset, ROW_BYTES) != 0;
}

bool cellChanged(const TextPage& a, const TextPage& b, int row, int column) {
    return a.character(row, column) != b.character(row, column) ||
           a.attribute(row, column) != b.attribute(row, column);
}

}  // namespace

void Renderer::resize(TerminalSize size) {
    size_ = size;
    pen_.setColumns(size.columns);
    // The page's offsets come from size_, so after a change shown_ no longer tells what stands at
    // a terminal position.
    invalidate();
}

void Renderer::invalidate() {
    valid_ = false;
    messageShown_ = false;
    pen_.forgetCharacterSet();
}

bool Renderer::pageFits() const {
    return size_.rows >= SCREEN_ROWS && size_.columns >= SCREEN_COLUMNS;
}

void Renderer::render(const TextPage& page, int blinkPhase, std::string& out) {
    body_.clear();
    int rows = 0;
    showInPhase(page, blinkPhase, display_);
    if (!pageFits()) {
        if (!messageShown_) showTooSmall(body_);
    } else if (!valid_) {
        repaint(display_, body_);
        rows = SCREEN_ROWS;
    } else {
        rows = update(display_, body_);
    }
    if (body_.empty()) return;
    // A repaint counts 25 rows and is thus bracketed whatever its length; the size message leaves
    // rows at 0 and goes by its bytes alone.
    bool sync = body_.size() >= SYNC_MIN_BYTES || rows >= SYNC_MIN_ROWS;
    if (sync) out += SYNC_BEGIN;
    out += body_;
    if (sync) out += SYNC_END;
}

void Renderer::clearTerminal(std::string& body) {
    // Colours go back to the default before the erase, since many terminals fill erased cells with
    // the current background.
    pen_.reset(body);
    body += CLEAR_SCREEN;
    pen_.forgetCursor();
}

// Whole when it fits, else in two lines, each cut to the width.
void Renderer::showTooSmall(std::string& body) {
    clearTerminal(body);
    std::string text = tooSmallText(size_);
    std::vector<std::string> lines;
    auto split = text.find("; ");
    if (static_cast<int>(text.size()) <= size_.columns || split == std::string::npos) {
        lines.push_back(text);
    } else {
        lines.push_back(text.substr(0, split + 1));
        lines.push_back(text.substr(split + 2));
    }
    int firstRow = std::max(1, (size_.rows - static_cast<int>(lines.size())) / 2 + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int row = firstRow + static_cast<int>(i);
        if (row > size_.rows) break;
        // Without max() a negative width would turn into a huge std::size_t.
        std::string line = lines[i].substr(0, static_cast<std::size_t>(std::max(0, size_.columns)));
        pen_.moveTo(row, (size_.columns - static_cast<int>(line.size())) / 2 + 1, body);
        body += line;
        // The text bypassed the pen, which therefore does not know where the cursor is now.
        pen_.forgetCursor();
    }
    messageShown_ = true;
}

void Renderer::repaint(const TextPage& page, std::string& body) {
    clearTerminal(body);
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        pen_.moveTo(rowOffset() + row, columnOffset() + 1, body);
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            pen_.put(page.character(row, column), page.attribute(row, column), body);
    }
    shown_ = page;
    valid_ = true;
}

int Renderer::update(const TextPage& page, std::string& body) {
    int rows = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if (!rowChanged(page, shown_, row)) continue;
        updateRow(page, row, body);
        ++rows;
    }
    // Copied after the last row, because updateRow() compares against the previous frame.
    if (rows > 0) shown_ = page;
    return rows;
}

void Renderer::updateRow(const TextPage& page, int row, std::string& body) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column)
        if (cellChanged(page, shown_, row, column)) writeChangedCell(page, row, column, body);
}

void Renderer::writeChangedCell(const TextPage& page, int row, int column, std::string& body) {
    int terminalRow = rowOffset() + row;
    int terminalColumn = columnOffset() + column;
    // With the pen at terminal column 11 and a change in 14 the gap is 3: a rewrite sends columns
    // 11 to 13 again and then 14.
    int gap = terminalColumn - pen_.column();
    if (!pen_.at(terminalRow, terminalColumn) && pen_.onRow(terminalRow) && gap > 0 &&
        gap <= MAX_GAP) {
        // Rewriting the unchanged cells between leaves the terminal as it was there.
        TerminalPen rewrite = pen_;
        trial_.clear();
        for (int c = column - gap; c <= column; ++c)
            rewrite.put(page.character(row, c), page.attribute(row, c), trial_);
        TerminalPen jump = pen_;
        // The jump goes straight into body and is cut off again at mark if the rewrite proves
        // shorter; pen_ takes the state of the copy whose bytes stay. Equal lengths keep the jump.
        std::size_t mark = body.size();
        jump.moveTo(terminalRow, terminalColumn, body);
        jump.put(page.character(row, column), page.attribute(row, column), body);
        if (trial_.size() < body.size() - mark) {
            body.resize(mark);
            body += trial_;
            pen_ = rewrite;
        } else {
            pen_ = jump;
        }
        return;
    }
    pen_.moveTo(terminalRow, terminalColumn, body);
    pen_.put(page.character(row, column), page.attribute(row, column), body);
}

std::string Renderer::plainRows(const TextPage& page, int rows) const {
    std::string out;
    // A pen of its own leaves pen_, and so the state of the live screen, untouched.
    TerminalPen pen(mode_, glyphs_);
    for (int row = 1; row <= std::min(rows, SCREEN_ROWS); ++row) {
        pen.resetTo(shownAttribute(page.attribute(row, 1), 0), out);
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            pen.put(page.character(row, column), shownAttribute(page.attribute(row, column), 0),
                    out);
        // Ends the colours before the line feed, which can fill a newly scrolled line with the
        // current background.
        pen.reset(out);
        out += "\r\n";
    }
    return out;
}

}  // namespace quorx::terminal
