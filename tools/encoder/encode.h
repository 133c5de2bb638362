#pragma once
// The stored pictures' run-length code, written by the rules the decoder was made for.
#include <cstdint>
#include <vector>

#include "encoder/picture.h"

namespace quorx::encoder {

using Bytes = std::vector<uint8_t>;

// The stream: both colours set before the first character, then every row cell by cell, each
// ending with code 0x18. Colour changes come foreground first, then background, then 0x1B for
// the blink bit. Runs of 3 or more blanks are 0x19 n, runs of 4 or more equal characters
// 0x1A n c, and a character below 0x20 always goes as a one-cell 0x1A run.
Bytes encodeStream(const Picture& picture);

// width, height and the stream's length as little-endian words, then the stream.
Bytes encodeRecord(const Picture& picture);

}  // namespace quorx::encoder
