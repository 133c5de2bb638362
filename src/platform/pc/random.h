#pragma once
// The program's random generator: a 32-bit PCG. randomUnit takes 24 bits and divides by 2^24,
// so it lies in [0, 1) and is never 1.0.
#include <cstdint>

namespace quorx::pc {

class Pcg32 {
  public:
    explicit Pcg32(uint64_t seed = 0x853C49E6748FEA9BULL) { reseed(seed); }
    void reseed(uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }
    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + INCREMENT;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }

  private:
    static constexpr uint64_t INCREMENT = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

}  // namespace quorx::pc
