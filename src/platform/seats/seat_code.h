#pragma once
// The code a host makes when it is given none: three short words, from the system's random
// source (24 bits: a seat that guesses has 5 s a try and 16 connections at most at a time).
#include <array>
#include <cstdint>
#include <string>

namespace quorx::seats {

constexpr int CODE_WORDS = 3;

// The code for three random bytes, one word each, joined by '-'.
std::string codeFromBytes(const std::array<uint8_t, CODE_WORDS>& bytes);
// A code from getrandom(2). Throws std::runtime_error if the system gives no random bytes.
std::string makeSeatCode();

}  // namespace quorx::seats
