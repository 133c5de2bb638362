#pragma once
// Code page 437, the PC's character set, and its Unicode glyphs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorx {

// The full block '█', of which the walls, the obstacles, the snakes and the title are built.
constexpr uint8_t FULL_BLOCK = 0xDB;
// One board cell or title block on the screen: two full blocks side by side, "██".
inline constexpr char BLOCK_CELL[] = "\xDB\xDB";
// A run of n full blocks.
inline std::string fullBlocks(std::size_t n) {
    return std::string(n, static_cast<char>(FULL_BLOCK));
}

// The UTF-8 form of the glyph of one CP437 byte (0x00 and 0xFF as a blank).
const std::string& cp437Utf8(uint8_t byte);
// CP437 bytes to UTF-8 text, glyph for glyph.
std::string toUtf8(std::string_view cp437);

// The CP437 byte that shows a Unicode code point, if any (a blank for U+0020).
std::optional<uint8_t> unicodeToCp437(char32_t codePoint);
// UTF-8 text of CP437 glyphs only, to CP437 bytes; nothing for other text or broken UTF-8.
std::optional<std::string> fromUtf8(std::string_view utf8);
// For program texts written in the source as UTF-8 ("┌──┐"): the CP437 bytes.
std::string cp437(std::string_view utf8);

}  // namespace quorx
