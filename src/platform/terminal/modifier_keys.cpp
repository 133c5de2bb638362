/*
 * Tracks which physical modifier keys are down in held_ and folds them into the PC's shift-state
 * byte. Modifier events set or clear one key's bit, other keys' events can only clear bits, and
 * both go through update, which reports the byte only when it differs from before.
 */
#include "platform/terminal/modifier_keys.h"

#include "platform/key_code.h"
#include "platform/terminal/kitty_keys.h"

namespace quorx::terminal {
namespace {

constexpr uint8_t HELD_LEFT_SHIFT = 1 << 0;
constexpr uint8_t HELD_RIGHT_SHIFT = 1 << 1;
constexpr uint8_t HELD_LEFT_CTRL = 1 << 2;
constexpr uint8_t HELD_RIGHT_CTRL = 1 << 3;
constexpr uint8_t HELD_LEFT_ALT = 1 << 4;
constexpr uint8_t HELD_RIGHT_ALT = 1 << 5;
constexpr uint8_t HELD_SHIFT = HELD_LEFT_SHIFT | HELD_RIGHT_SHIFT;
constexpr uint8_t HELD_CTRL = HELD_LEFT_CTRL | HELD_RIGHT_CTRL;
constexpr uint8_t HELD_ALT = HELD_LEFT_ALT | HELD_RIGHT_ALT;

// Super, Hyper and Meta were no PC keys: 0. AltGr sets Alt, as the PC's right Alt did.
uint8_t heldBit(uint32_t code) {
    switch (code) {
        case KITTY_LEFT_SHIFT:
            return HELD_LEFT_SHIFT;
        case KITTY_RIGHT_SHIFT:
            return HELD_RIGHT_SHIFT;
        case KITTY_LEFT_CONTROL:
            return HELD_LEFT_CTRL;
        case KITTY_RIGHT_CONTROL:
            return HELD_RIGHT_CTRL;
        case KITTY_LEFT_ALT:
            return HELD_LEFT_ALT;
        case KITTY_RIGHT_ALT:
        case KITTY_ISO_LEVEL3_SHIFT:
            return HELD_RIGHT_ALT;
        default:
            return 0;
    }
}

}  // namespace

std::optional<uint8_t> ModifierKeys::onModifierKey(uint32_t code, KeyEventType event) {
    // A code that heldBit maps to 0 changes nothing and gives nullopt. A REPEAT sets the bit
    // again, as a press does.
    const uint8_t bit = heldBit(code);
    if (event == KeyEventType::RELEASE) return update(held_ & ~bit);
    return update(held_ | bit);
}

std::optional<uint8_t> ModifierKeys::onOtherKey(Modifiers mods) {
    uint8_t held = held_;
    // The event's bits do not tell left from right, so a modifier that is up drops both sides.
    if (!mods.shift) held &= ~HELD_SHIFT;
    if (!mods.ctrl) held &= ~HELD_CTRL;
    if (!mods.alt) held &= ~HELD_ALT;
    return update(held);
}

uint8_t ModifierKeys::shiftState() const {
    uint8_t state = 0;
    if (held_ & HELD_RIGHT_SHIFT) state |= SHIFT_BIT_RIGHT;
    if (held_ & HELD_LEFT_SHIFT) state |= SHIFT_BIT_LEFT;
    if (held_ & HELD_CTRL) state |= SHIFT_BIT_CTRL;
    if (held_ & HELD_ALT) state |= SHIFT_BIT_ALT;
    return state;
}

std::optional<uint8_t> ModifierKeys::update(uint8_t held) {
    // The folded bytes are compared, not held_: with both Ctrl keys down (0x0C), releasing the
    // left leaves 0x08, the byte stays 4 and the result is nullopt.
    const uint8_t before = shiftState();
    held_ = held;
    const uint8_t after = shiftState();
    if (after == before) return std::nullopt;
    return after;
}

}  // namespace quorx::terminal
