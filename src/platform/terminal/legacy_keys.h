#pragma once
// Keys that terminals send as CSI or SS3 sequences (xterm, VT220, rxvt, tmux, the Linux
// console, and the forms the kitty protocol keeps), as the PC's KeyCodes.
#include <optional>

#include "platform/key_code.h"
#include "platform/terminal/control_sequence.h"
#include "platform/terminal/pc_keys.h"

namespace quorx::terminal {

enum class KeyEventType { PRESS = 1, REPEAT = 2, RELEASE = 3 };

struct SequenceKey {
    KeyCode code;  // "" when the key is known but the PC has no code for it
    KeyEventType event = KeyEventType::PRESS;
    Modifiers mods;
};

// The key of a sequence without prefix, or nullopt when it is no key sequence known here.
// `alt` adds Alt, for the ESC that rxvt puts before a sequence when Alt is held.
std::optional<SequenceKey> decodeSequenceKey(const ControlSequence& seq, bool alt);

// The event type of a kitty-style modifier parameter part (1 press, 2 repeat, 3 release).
std::optional<KeyEventType> keyEventType(int value);

}  // namespace quorx::terminal
