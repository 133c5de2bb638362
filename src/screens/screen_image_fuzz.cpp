// libFuzzer target: any stream through the stored-picture decoder, in every video mode, at any
// destination, checked against the decoder's promises (support/screen_image_checks.h). The
// first byte picks the video mode and whether the rest is a stream of its own or changes to one
// of the ten stored pictures; the next two are the destination.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "screens/images.h"
#include "support/screen_image_checks.h"

namespace {

using quorx::ScreenImage;

// A stored picture with changes: a byte choosing the picture, two giving the length it is cut
// to, then (position, value) triples of changed bytes.
std::vector<uint8_t> mutatedPicture(std::span<const uint8_t> changes) {
    if (changes.size() < 3) return {};
    const ScreenImage image = *quorx::STORED_IMAGES[changes[0] % std::size(quorx::STORED_IMAGES)];
    std::vector<uint8_t> stream(image, image + quorx::imageLength(image));
    const std::size_t cut = static_cast<std::size_t>(changes[1] | (changes[2] << 8));
    stream.resize(std::min(stream.size(), cut % (stream.size() + 1)));
    for (std::size_t i = 3; i + 2 < changes.size() && !stream.empty(); i += 3) {
        const std::size_t at = static_cast<std::size_t>(changes[i] | (changes[i + 1] << 8));
        stream[at % stream.size()] = changes[i + 2];
    }
    return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const auto& modes = quorx::testing::DECODER_VIDEO_MODES;
    const int mode = modes[(data[0] & 0x7F) % std::size(modes)];
    const bool fromPicture = (data[0] & 0x80) != 0;
    const auto destination = static_cast<uint16_t>(data[1] | (data[2] << 8));
    const std::span<const uint8_t> rest(data + 3, size - 3);
    const std::vector<uint8_t> stream =
        fromPicture ? mutatedPicture(rest) : std::vector<uint8_t>(rest.begin(), rest.end());
    if (stream.size() > 0xFFFF) return 0;  // the length is one 16-bit word
    const std::string broken = quorx::testing::decoderPromiseBroken(stream, mode, destination);
    if (!broken.empty()) {
        std::fprintf(stderr, "mode %d, destination %u: %s\n", mode, destination, broken.c_str());
        std::abort();
    }
    return 0;
}
