// libFuzzer target: any bytes as one message. A message that decodes must write back as the
// same bytes (its one form), and a page update must apply to a page without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/net/messages.h"
#include "platform/net/page_update.h"

namespace {

using namespace quorx::net;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "message decoder: %s\n", what);
    std::abort();
}

struct Rewrite {
    ByteView input;
    void operator()(const PageUpdate& update) const {
        quorx::TextPage page;
        applyUpdate(update, page);
        require(!update.whole || update.runs.size() + 3 == input.size(), "update's runs");
    }
    void operator()(const Hello& hello) const {
        if (hello.version != PROTOCOL_VERSION) return;  // read only as far as its version
        require(encode(hello) == Bytes(input.begin(), input.end()), "hello written back");
    }
    template <typename T>
    void operator()(const T& message) const {
        require(encode(message) == Bytes(input.begin(), input.end()), "written back");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView input(data, size);
    if (const std::optional<Message> message = decodeMessage(input))
        std::visit(Rewrite{input}, *message);
    return 0;
}
