#pragma once
// Key events of the kitty keyboard protocol: CSI code[:shifted[:base]] ; mods[:event] u, and
// xterm's CSI 27 ; mods ; code ~ for the same kind of key.
#include <cstdint>
#include <optional>

#include "platform/key_code.h"
#include "platform/terminal/control_sequence.h"
#include "platform/terminal/legacy_keys.h"
#include "platform/terminal/terminal_keys.h"

namespace quorx::terminal {

struct KittyKey {
    uint32_t code = 0;     // the key's unshifted code point, or a functional key's number
    uint32_t shifted = 0;  // the code point with Shift, when the terminal says (0: not given)
    uint32_t base = 0;     // the key of the US layout at the same place (0: not given)
    Modifiers mods;
    KeyEventType event = KeyEventType::PRESS;
};

// Kitty's numbers for the modifier keys.
constexpr uint32_t KITTY_LEFT_SHIFT = 57441;
constexpr uint32_t KITTY_LEFT_CONTROL = 57442;
constexpr uint32_t KITTY_LEFT_ALT = 57443;
constexpr uint32_t KITTY_RIGHT_SHIFT = 57447;
constexpr uint32_t KITTY_RIGHT_CONTROL = 57448;
constexpr uint32_t KITTY_RIGHT_ALT = 57449;
constexpr uint32_t KITTY_ISO_LEVEL3_SHIFT = 57453;  // AltGr on many layouts
constexpr uint32_t KITTY_FIRST_MODIFIER = 57441;
constexpr uint32_t KITTY_LAST_MODIFIER = 57454;

// The key event of a sequence, or nullopt when the sequence is not one.
std::optional<KittyKey> parseKittyKey(const ControlSequence& seq);

// The PC's KeyCode for the key with its modifiers ("" when the PC has none). The event type is
// not looked at: the caller decides what releases do.
KeyCode kittyKeyCode(const KittyKey& key);

constexpr bool isKittyModifierKey(uint32_t code) {
    return code >= KITTY_FIRST_MODIFIER && code <= KITTY_LAST_MODIFIER;
}

}  // namespace quorx::terminal
