// libFuzzer target: any bytes, in any cuts and at any pace, through the input decoder. The
// first byte picks the mode (legacy or kitty); each later chunk starts with a byte saying how
// long it is and how much time passed before it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace {

using quorx::terminal::InputDecoder;
using quorx::terminal::InputEvent;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    InputDecoder decoder;
    decoder.setKittyActive((data[0] & 1) != 0);
    std::span<const uint8_t> rest(data + 1, size - 1);
    std::vector<InputEvent> out;
    uint64_t now = 1000;
    while (!rest.empty()) {
        const uint8_t control = rest[0];
        rest = rest.subspan(1);
        const std::size_t length = std::min<std::size_t>(rest.size(), (control & 0x1F) + 1);
        now += control >> 5 << 3;  // 0 .. 56 ms: either side of the Escape timeout
        out.clear();
        decoder.feed(rest.first(length), now, out);
        rest = rest.subspan(length);
        check(decoder.pendingBytes() <= InputDecoder::MAX_SEQUENCE);
        check(out.size() <= 2 * length + 2);
        if (const auto due = decoder.deadline())
            check(*due <= now + quorx::terminal::ESC_TIMEOUT_MS);
    }
    out.clear();
    decoder.idle(now + quorx::terminal::ESC_TIMEOUT_MS, out);
    check(!decoder.deadline() && decoder.pendingBytes() == 0);
    const uint8_t a = 'a';
    out.clear();
    decoder.feed(std::span<const uint8_t>(&a, 1), now + 1000, out);
    check(out.size() == 1 && out[0].kind == InputEvent::Kind::KEY && out[0].key == "a");
    return 0;
}
