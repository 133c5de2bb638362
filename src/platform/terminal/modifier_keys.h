#pragma once
// Shift, Ctrl and Alt held alone, kept from the kitty protocol's presses and releases of the
// modifier keys themselves. Kept by key code, not by the modifier bits of the events: terminals
// differ on whether a modifier's own press already carries its bit.
#include <cstdint>
#include <optional>

#include "platform/terminal/legacy_keys.h"
#include "platform/terminal/terminal_keys.h"

namespace quorx::terminal {

class ModifierKeys {
  public:
    // A modifier key's event; the new shift-state byte when it changed.
    std::optional<uint8_t> onModifierKey(uint32_t code, KeyEventType event);
    // Another key's event: a modifier its bits say is up cannot be held (its release was lost,
    // say while the window had no focus). Never sets anything.
    std::optional<uint8_t> onOtherKey(Modifiers mods);
    // The PC's shift-state byte: bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt.
    uint8_t shiftState() const;
    void reset() { held_ = 0; }

  private:
    std::optional<uint8_t> update(uint8_t held);
    uint8_t held_ = 0;  // one bit per physical key, see HELD_*
};

}  // namespace quorx::terminal
