#pragma once
// Keys that terminals send as CSI or SS3 sequences (xterm, VT220, rxvt, tmux, the Linux
// console, and the forms the kitty protocol keeps), as the PC's KeyCodes.
#include <optional>

#include "platform/key_code.h"
#include "platform/terminal/control_sequence.h"
#include "platform/terminal/terminal_keys.h"

namespace quorx::terminal {

enum class KeyEventType { PRESS = 1, REPEAT = 2, RELEASE = 3 };

struct SequenceKey {
    KeyCode code;  // "" when the key is known but the PC has no code for it
    KeyEventType event = KeyEventType::PRESS;
    Modifiers mods;
    bool escapeFirst = false;  // the ESC before the sequence was the Escape key, typed just before
};

// The key of a sequence without prefix, or nullopt when it is no key sequence known here.
// `alt`: an ESC came before the sequence. rxvt sends Alt that way, but so does Escape typed just
// before the key; it is taken as Alt only for a key the PC had an Alt code for (F1-F10), and as
// Escape then the key for any other (xterm and its kind send Alt as a modifier parameter).
std::optional<SequenceKey> decodeSequenceKey(const ControlSequence& seq, bool alt);

// The event type of a kitty-style modifier parameter part (1 press, 2 repeat, 3 release).
std::optional<KeyEventType> keyEventType(int value);

}  // namespace quorx::terminal
