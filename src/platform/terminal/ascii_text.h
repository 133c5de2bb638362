#pragma once
// Comparing the words of environment variables (COLORTERM, codesets, QUORX_MOUSE), which come in
// any case.
#include <algorithm>
#include <string_view>

namespace quorx::terminal {

// Equal but for the case of ASCII letters (tolower is not used: it follows the C locale's
// table, and these are ASCII words).
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace quorx::terminal
