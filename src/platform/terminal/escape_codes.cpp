#include "platform/terminal/escape_codes.h"

namespace quorx::terminal {

namespace {
constexpr std::string_view ALT_SCREEN_ON = "\x1b[?1049h";
constexpr std::string_view ALT_SCREEN_OFF = "\x1b[?1049l";
constexpr std::string_view CLEAR = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view CURSOR_HIDE = "\x1b[?25l";
constexpr std::string_view CURSOR_SHOW = "\x1b[?25h";
constexpr std::string_view MOUSE_ON = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view MOUSE_OFF = "\x1b[?1006l\x1b[?1003l";
// CAN: ends a control sequence that a frame cut short left open, so that the next one counts.
constexpr std::string_view CANCEL = "\x18";
constexpr std::string_view ATTRIBUTES_OFF = "\x1b[0m";
// G0 designated ASCII (the line-drawing set is designated there while lines are drawn without
// UTF-8): ncurses' sgr0 for xterm does the same.
constexpr std::string_view ASCII_IN_G0 = "\x1b(B";
}  // namespace

std::string enterSequence(bool mouse) {
    std::string s;
    s += ALT_SCREEN_ON;
    s += CLEAR;
    s += ASCII_IN_G0;
    s += CURSOR_HIDE;
    if (mouse) s += MOUSE_ON;
    return s;
}

std::string leaveSequence(bool kittyPushed) {
    std::string s;
    s += CANCEL;
    s += SYNC_END;
    if (kittyPushed) s += KITTY_POP;
    s += MOUSE_OFF;
    s += ATTRIBUTES_OFF;
    s += ASCII_IN_G0;
    s += CURSOR_SHOW;
    s += ALT_SCREEN_OFF;
    return s;
}

}  // namespace quorx::terminal
