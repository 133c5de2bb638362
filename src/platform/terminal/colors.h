#pragma once
// The PC's sixteen text colours on a terminal: the VGA palette sent as 24-bit colour, as the
// nearest entries of the 256-colour cube and grey ramp, or as the 16 ANSI colours.
#include <cstdint>
#include <string>

namespace quorx::terminal {

enum class ColorMode { TRUECOLOR, PALETTE_256, ANSI_16 };

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr int PC_COLORS = 16;

// What the terminal declares: COLORTERM "truecolor" or "24bit" first, then a TERM naming
// "256color"; anything else (no TERM at all, the Linux console) gets the 16 ANSI colours.
// Either argument may be null (the variable is not set).
ColorMode detectColorMode(const char* term, const char* colorterm);

// The VGA value of a PC colour 0-15 (brown is AA5500).
Rgb vgaColor(int pcColor);
// The entry of the 256-colour palette nearest to a colour by RGB distance, from the 6x6x6 cube
// (16-231) and the grey ramp (232-255) only: 0-15 follow the user's theme.
int nearestPaletteIndex(Rgb color);

// SGR parameters (no CSI, no "m") that set a PC colour 0-15 as foreground or as background.
const std::string& foregroundSgr(ColorMode mode, int pcColor);
const std::string& backgroundSgr(ColorMode mode, int pcColor);

}  // namespace quorx::terminal
