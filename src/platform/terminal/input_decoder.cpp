#include "platform/terminal/input_decoder.h"

namespace quorx::terminal {

// Placeholder: printable bytes only, until the full decoder lands.
void InputDecoder::feed(std::span<const uint8_t> bytes, uint64_t, std::vector<InputEvent>& out) {
    for (uint8_t b : bytes) {
        InputEvent e;
        e.key = charKey(static_cast<char>(b == 0x7F ? 8 : b));
        out.push_back(e);
    }
}

void InputDecoder::idle(uint64_t, std::vector<InputEvent>&) {}

std::optional<uint64_t> InputDecoder::deadline() const { return std::nullopt; }

}  // namespace quorx::terminal
