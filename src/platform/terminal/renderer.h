#pragma once
// Presents the text page on a terminal: only the cells that changed since the last frame, CP437
// glyphs in the forms the terminal shows (UTF-8, or ASCII and the line-drawing set; blocks as
// coloured blanks), VGA colours in the best form the terminal has, the page centred in a larger
// terminal and a short message in a smaller one. Blinking cells blink here, at the VGA's rate and
// all in step, since many terminals have no blink of their own. It only produces bytes; the
// caller sends them, and gives the blink phase, which the machine keeps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/colors.h"
#include "platform/terminal/terminal_pen.h"
#include "platform/text_page.h"

namespace quorx::terminal {

struct TerminalSize {
    int rows = 25;
    int columns = 80;
};

class Renderer {
  public:
    // Frames above either size go inside synchronized-output brackets (mode 2026) so that the
    // terminal shows them at once; smaller ones would only pay the brackets' 16 bytes.
    static constexpr std::size_t SYNC_MIN_BYTES = 400;
    static constexpr int SYNC_MIN_ROWS = 8;

    explicit Renderer(ColorMode mode, GlyphSet glyphs = GlyphSet::UNICODE)
        : mode_(mode), glyphs_(glyphs), pen_(mode, glyphs) {}

    // Appends to `out` the bytes that bring the terminal from the last frame to `page` as it
    // shows in `blinkPhase` (0: blinking characters show; 1: they are blank).
    void render(const TextPage& page, int blinkPhase, std::string& out);
    // The terminal's size changed (or is first known): the next frame repaints everything.
    void resize(TerminalSize size);
    // The terminal's contents are unknown (after a resume): the next frame repaints everything.
    void invalidate();
    // The first `rows` rows of the page as lines in their colours, for the normal screen.
    // Blinking cells show as in the visible phase.
    std::string plainRows(const TextPage& page, int rows) const;

  private:
    bool pageFits() const;
    int rowOffset() const { return (size_.rows - SCREEN_ROWS) / 2; }
    int columnOffset() const { return (size_.columns - SCREEN_COLUMNS) / 2; }
    void clearTerminal(std::string& body);
    void showTooSmall(std::string& body);
    void repaint(const TextPage& page, std::string& body);
    // Returns the number of rows that changed.
    int update(const TextPage& page, std::string& body);
    void updateRow(const TextPage& page, int row, std::string& body);
    // Brings the cursor to a changed cell: a jump, or a rewrite of the unchanged cells between
    // when that costs fewer bytes. Then writes the cell.
    void writeChangedCell(const TextPage& page, int row, int column, std::string& body);

    ColorMode mode_;
    GlyphSet glyphs_;
    TerminalPen pen_;
    TerminalSize size_;
    bool valid_ = false;
    bool messageShown_ = false;
    TextPage shown_;    // what the terminal shows: the page in the phase of the last frame
    TextPage display_;  // the page being rendered, in its phase
    std::string body_;
    std::string trial_;
};

}  // namespace quorx::terminal
