#pragma once
// The control sequences that take a terminal over and give it back.
#include <string>
#include <string_view>

namespace quorx::terminal {

// Asks for the kitty keyboard flags, then for the device attributes: every terminal answers
// the second, so its reply marks the end of the wait whether or not the first was understood.
constexpr std::string_view KITTY_QUERY = "\x1b[?u\x1b[c";
// Disambiguate, report event types, report alternate keys, report every key as an escape code.
constexpr std::string_view KITTY_PUSH = "\x1b[>15u";
constexpr std::string_view KITTY_POP = "\x1b[<u";
// Synchronized output (mode 2026): the terminal shows a frame only once it is whole.
constexpr std::string_view SYNC_BEGIN = "\x1b[?2026h";
constexpr std::string_view SYNC_END = "\x1b[?2026l";

// Alternate screen, cleared, ASCII in G0, cursor hidden, and with `mouse` any-motion mouse
// reports in SGR form.
std::string enterSequence(bool mouse);
// Everything back in reverse order; the kitty flags are popped only if they were pushed, the
// mouse reports turned off whether or not they were on. Also ends a control sequence and a
// synchronized frame that a signal or an ending may have cut short, and puts ASCII back in G0
// should a frame have left the line-drawing set there.
std::string leaveSequence(bool kittyPushed);

}  // namespace quorx::terminal
