#pragma once
// Shift, Ctrl and Alt held alone on the Linux virtual console, where the kernel tells them; and
// the glyphs its font has.
#include <cstdint>
#include <optional>
#include <vector>

namespace quorx::terminal {

// Bit positions of the kernel's shift byte (the keyboard's "shift state" of TIOCLINUX).
constexpr int KG_SHIFT = 0;
constexpr int KG_ALTGR = 1;
constexpr int KG_CTRL = 2;
constexpr int KG_ALT = 3;
constexpr int KG_SHIFTL = 4;
constexpr int KG_SHIFTR = 5;
constexpr int KG_CTRLL = 6;
constexpr int KG_CTRLR = 7;

// The kernel's shift byte as the PC's shift-state byte (bit 0 right Shift, 1 left Shift,
// 2 Ctrl, 3 Alt). Left and right Shift differ only where the keymap binds ShiftL and ShiftR;
// a plain Shift counts as the left one. AltGr counts as Alt, as the PC's right Alt did.
uint8_t pcShiftStateFromLinux(uint8_t kernelShift);

// The PC's shift-state byte of the console on `fd`; nullopt when `fd` is no virtual console.
std::optional<uint8_t> readLinuxShiftState(int fd);

// The code points that the font of the console on `fd` has glyphs for (its Unicode map);
// nullopt when `fd` is no virtual console.
std::optional<std::vector<char32_t>> readLinuxFontMap(int fd);

}  // namespace quorx::terminal
