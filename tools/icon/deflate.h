#pragma once
// A DEFLATE compressor small enough to need no library: matches found in a 32 KiB window and
// written with the format's fixed Huffman codes, or stored blocks where that would come out
// larger (data with nothing to repeat). The icons, whole multiples of a 32 x 32 drawing, are
// long runs and repeated rows, which fixed codes shrink a hundredfold.
#include <cstdint>
#include <span>
#include <vector>

namespace quorx::icon {

// The longest match DEFLATE can code, and the farthest back one may start.
constexpr std::size_t DEFLATE_MAX_MATCH = 258;
constexpr std::size_t DEFLATE_WINDOW = 32768;

// The raw DEFLATE stream (no zlib header or checksum) of the bytes.
std::vector<uint8_t> deflate(std::span<const uint8_t> data);

}  // namespace quorx::icon
