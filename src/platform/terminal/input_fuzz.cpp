// libFuzzer target: any bytes, in any cuts and at any pace, through the input decoder. The
// first byte picks the mode (legacy or kitty); each later chunk starts with a byte saying how
// long it is and how much time passed before it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <cstdio>

#include "platform/terminal/input_decoder.h"
#include "support/input_decoder_checks.h"

namespace {

using quorx::terminal::InputDecoder;

void check(const char* broken) {
    if (broken == nullptr) return;
    std::fprintf(stderr, "input decoder: %s\n", broken);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    InputDecoder decoder;
    decoder.setKittyActive((data[0] & 1) != 0);
    std::span<const uint8_t> rest(data + 1, size - 1);
    uint64_t now = 1000;
    while (!rest.empty()) {
        const uint8_t control = rest[0];
        rest = rest.subspan(1);
        const std::size_t length = std::min<std::size_t>(rest.size(), (control & 0x1F) + 1);
        now += control >> 5 << 3;  // 0 .. 56 ms: either side of the Escape timeout
        check(quorx::terminal::testing::chunkPromiseBroken(decoder, rest.first(length), now));
        rest = rest.subspan(length);
    }
    check(quorx::terminal::testing::settlePromiseBroken(decoder, now));
    return 0;
}
