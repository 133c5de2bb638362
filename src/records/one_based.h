#pragma once
// A fixed table numbered from 1, as every list of the program is.
#include <array>
#include <cassert>
#include <cstddef>
#include <span>

namespace quorx {

template <typename T, std::size_t N>
struct OneBased {
    std::array<T, N> items{};

    T& operator[](int i) {
        assert(i >= 1 && static_cast<std::size_t>(i) <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && static_cast<std::size_t>(i) <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int size() { return static_cast<int>(N); }
    // Element 0 of the span is entry 1.
    std::span<const T> span() const { return items; }
    std::span<T> span() { return items; }
};

}  // namespace quorx
