#pragma once
// UTF-8, strictly: the one decoder of the program's hosts (typed text, the terminal's input).
// A sequence that is cut short, overlong, a surrogate or past U+10FFFF is no character.
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorx {

// The character at `at`, and `at` moved past it; a broken sequence gives nothing and moves
// `at` past its first byte.
inline std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    const std::size_t start = at;
    if (text.size() - start < static_cast<std::size_t>(length - 1)) return std::nullopt;
    for (int i = 0; i < length - 1; ++i) {
        const auto next = static_cast<unsigned char>(text[start + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at = start + static_cast<std::size_t>(length - 1);
    return c;
}

}  // namespace quorx
