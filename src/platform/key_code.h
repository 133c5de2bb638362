#pragma once
// A key as the program sees it: a text of 0 to 3 characters.
//   ""                    nothing typed and no shift key held
//   "c"                   an ordinary key, as typed (13 Enter, 27 Escape, 9 Tab, 8 Backspace)
//   NUL, scan code        an extended key (arrows, Home, F1 ...)
//   NUL, NUL, shift index a shift key held alone (0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt)
// It is also the stored form of a key binding; bindings compare by plain string equality.
#include <cstdint>
#include <string>

namespace quorx {

using KeyCode = std::string;

constexpr char KEY_ENTER = 13;
constexpr char KEY_ESCAPE = 27;
constexpr char KEY_TAB = 9;
constexpr char KEY_BACKSPACE = 8;
constexpr char KEY_SPACE = 32;

constexpr uint8_t SCAN_F1 = 59;
constexpr uint8_t SCAN_F10 = 68;
constexpr uint8_t SCAN_HOME = 71;
constexpr uint8_t SCAN_UP = 72;
constexpr uint8_t SCAN_PGUP = 73;
constexpr uint8_t SCAN_LEFT = 75;
constexpr uint8_t SCAN_RIGHT = 77;
constexpr uint8_t SCAN_END = 79;
constexpr uint8_t SCAN_DOWN = 80;
constexpr uint8_t SCAN_PGDN = 81;
constexpr uint8_t SCAN_INS = 82;
constexpr uint8_t SCAN_DEL = 83;

constexpr int SHIFT_RIGHT = 0;
constexpr int SHIFT_LEFT = 1;
constexpr int SHIFT_CTRL = 2;
constexpr int SHIFT_ALT = 3;

// Bits of the shift-state byte, in the PC's order.
constexpr uint8_t SHIFT_BIT_RIGHT = 1 << SHIFT_RIGHT;
constexpr uint8_t SHIFT_BIT_LEFT = 1 << SHIFT_LEFT;
constexpr uint8_t SHIFT_BIT_CTRL = 1 << SHIFT_CTRL;
constexpr uint8_t SHIFT_BIT_ALT = 1 << SHIFT_ALT;

inline KeyCode charKey(char c) {
    return KeyCode(1, c);
}
inline KeyCode extendedKey(uint8_t scan) {
    return KeyCode{'\0', static_cast<char>(scan)};
}
inline KeyCode shiftKey(int index) {
    return KeyCode{'\0', '\0', static_cast<char>(index)};
}

inline bool isExtendedKey(const KeyCode& k) {
    return k.size() == 2 && k[0] == '\0';
}
inline bool isShiftKey(const KeyCode& k) {
    return k.size() == 3 && k[0] == '\0' && k[1] == '\0';
}
// The shift-state bit of a shift key held alone.
inline uint8_t heldShiftBit(const KeyCode& k) {
    return static_cast<uint8_t>(1u << static_cast<unsigned char>(k[2]));
}
inline uint8_t scanCodeOf(const KeyCode& k) {
    return static_cast<uint8_t>(k[1]);
}

}  // namespace quorx
