#pragma once
// Presents the text page on a terminal: only the cells that changed since the last frame, CP437
// glyphs as UTF-8, VGA colours in the best form the terminal has, the page centred in a larger
// terminal and a short message in a smaller one.
#include <cstdint>
#include <string>

#include "platform/text_page.h"

namespace quorx::terminal {

enum class ColorMode { TRUECOLOR, PALETTE_256, ANSI_16 };

struct TerminalSize {
    int rows = 25;
    int columns = 80;
};

class Renderer {
public:
    explicit Renderer(ColorMode mode) : mode_(mode) {}

    // Appends to `out` the bytes that bring the terminal from the last frame to `page`.
    void render(const TextPage& page, std::string& out);
    // The terminal's size changed (or is first known): the next frame repaints everything.
    void resize(TerminalSize size);
    // The terminal's contents are unknown (after a resume): the next frame repaints everything.
    void invalidate();
    // The first `rows` rows of the page as lines in their colours, for the normal screen.
    std::string plainRows(const TextPage& page, int rows) const;

private:
    ColorMode mode_;
    TerminalSize size_;
    bool valid_ = false;
    TextPage shown_;
};

}  // namespace quorx::terminal
