#pragma once
// Numbers that come from outside the program (a browser's event fields, a host's pointer
// motion) as doubles: a cast of a double to an integer is undefined past the integer's range
// and for NaN, so they are held to a range first, and what is not finite is no number at all.
#include <algorithm>
#include <cmath>
#include <optional>

namespace quorx {

// The value held to [lo, hi]; nothing when it is NaN or infinite.
inline std::optional<double> boundedFinite(double value, double lo, double hi) {
    if (!std::isfinite(value)) return std::nullopt;
    return std::clamp(value, lo, hi);
}

// The value held to [lo, hi] and cut to a whole number; `none` when it is not finite.
template <typename Int>
Int boundedInteger(double value, Int lo, Int hi, Int none = 0) {
    const auto held = boundedFinite(value, static_cast<double>(lo), static_cast<double>(hi));
    return held ? static_cast<Int>(*held) : none;
}

}  // namespace quorx
