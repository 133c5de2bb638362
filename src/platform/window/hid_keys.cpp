#include "platform/window/hid_keys.h"

#include <array>

namespace quorx::window {
using namespace pc;
namespace {

constexpr PcKey E = PC_EXTENDED;

// Usages 0 .. 101 of the keyboard page, in order.
constexpr std::array<PcKey, 102> MAIN_USAGES = {
    0,        0,        0,        0,  // none, errors
    0x1E,     0x30,     0x2E,     0x20,     0x12,     0x21,     0x22, 0x23, 0x17, 0x24,
    0x25,  // A .. K
    0x26,     0x32,     0x31,     0x18,     0x19,     0x10,     0x13, 0x1F, 0x14, 0x16,
    0x2F,                                                                                // L .. V
    0x11,     0x2D,     0x15,     0x2C,                                                  // W .. Z
    0x02,     0x03,     0x04,     0x05,     0x06,     0x07,     0x08, 0x09, 0x0A, 0x0B,  // 1 .. 0
    0x1C,     0x01,     0x0E,     0x0F,     0x39,            // Enter, Escape, Backspace, Tab, Space
    0x0C,     0x0D,     0x1A,     0x1B,     0x2B,     0x2B,  // - = [ ] \ and the non-US #
    0x27,     0x28,     0x29,     0x33,     0x34,     0x35,     0x3A,  // ; ' ` , . / Caps Lock
    0x3B,     0x3C,     0x3D,     0x3E,     0x3F,     0x40,     0x41, 0x42, 0x43, 0x44,
    0x57,     0x58,                                              // F1 .. F12
    E | 0x37, 0x46,     0,                                       // Print Screen, Scroll Lock, Pause
    E | 0x52, E | 0x47, E | 0x49, E | 0x53, E | 0x4F, E | 0x51,  // Ins Home PgUp Del End PgDn
    E | 0x4D, E | 0x4B, E | 0x50, E | 0x48,                      // Right Left Down Up
    0x45,     E | 0x35, 0x37,     0x4A,     0x4E,     E | 0x1C,  // Num Lock, keypad / * - + Enter
    0x4F,     0x50,     0x51,     0x4B,     0x4C,     0x4D,     0x47, 0x48, 0x49, 0x52,
    0x53,                // keypad 1 .. 9 0 .
    0x56,     E | 0x5D,  // the non-US \, Menu
};

// Usages 224 .. 231: left Ctrl, Shift, Alt, Windows, then the right ones.
constexpr std::array<PcKey, 8> MODIFIER_USAGES = {
    0x1D, 0x2A, 0x38, E | 0x5B, E | 0x1D, 0x36, E | 0x38, E | 0x5C,
};

}  // namespace

PcKey hidToPcScan(uint32_t usage) {
    if (usage < MAIN_USAGES.size()) return MAIN_USAGES[usage];
    if (usage >= 224 && usage < 224 + MODIFIER_USAGES.size()) return MODIFIER_USAGES[usage - 224];
    return PC_NONE;
}

}  // namespace quorx::window
