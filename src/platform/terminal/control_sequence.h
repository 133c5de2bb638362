#pragma once
// A terminal's control sequence as it arrives on input: ESC [ or ESC O, an optional private
// prefix (< = > ?), parameters separated by ';' with parts separated by ':', an optional
// intermediate byte and a final byte.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quorx::terminal {

struct ControlSequence {
    static constexpr int MAX_PARAMETERS = 8;  // more are read past and ignored
    static constexpr int MAX_PARTS = 3;
    static constexpr int MAX_VALUE = 9'999'999;  // larger values saturate here

    struct Parameter {
        std::array<int, MAX_PARTS> parts{-1, -1, -1};  // -1: left empty
    };

    char introducer = '[';  // '[' for CSI, 'O' for SS3
    char prefix = 0;
    char intermediate = 0;
    char final = 0;
    int count = 0;  // parameters given (at most MAX_PARAMETERS)
    std::array<Parameter, MAX_PARAMETERS> parameters{};

    // Part `part` of parameter `index`, or `fallback` when it is absent or empty.
    int value(int index, int part, int fallback) const;
};

// Parses the bytes between the introducer and the final byte; nullopt when they break the
// form (a prefix after a parameter, a parameter after the intermediate, two intermediates).
std::optional<ControlSequence> parseControlSequence(char introducer, std::span<const uint8_t> body,
                                                    char final);

}  // namespace quorx::terminal
