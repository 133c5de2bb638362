#include "icon/deflate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "inflate_test_support.h"

namespace quorx::icon {
namespace {

// Bytes from a fixed linear congruential sequence: nothing in them repeats on purpose.
std::vector<uint8_t> noise(std::size_t n, uint32_t seed) {
    std::vector<uint8_t> out(n);
    for (uint8_t& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

// Noise, then for each length from 3 to 258 a copy of that many earlier bytes from farther
// back each time, out to the window's end: every length code and every distance code.
std::vector<uint8_t> everyLengthAndDistance() {
    std::vector<uint8_t> out = noise(DEFLATE_WINDOW, 7);
    std::size_t distance = 1;
    for (std::size_t length = 3; length <= DEFLATE_MAX_MATCH; ++length) {
        const std::size_t from = out.size() - distance;
        for (std::size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
        const std::vector<uint8_t> gap = noise(5, static_cast<uint32_t>(length));
        out.insert(out.end(), gap.begin(), gap.end());  // ends the match where it should
        distance = std::min(DEFLATE_WINDOW, distance * 21 / 20 + 1);
    }
    return out;
}

std::vector<uint8_t> text(const std::string& s) {
    return {s.begin(), s.end()};
}

struct RoundTrip {
    std::string name;
    std::function<std::vector<uint8_t>()> make;
};

class DeflateRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(DeflateRoundTrip, InflatesToTheSameBytesAndEndsAtTheStreamsEnd) {
    const std::vector<uint8_t> data = GetParam().make();
    const std::vector<uint8_t> stream = deflate(data);
    const testing::Inflated back = testing::inflate(stream);
    EXPECT_EQ(back.data, data);
    EXPECT_EQ(back.streamBytes, stream.size());
}

std::vector<uint8_t> everyByteValue() {
    std::vector<uint8_t> out;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) out.push_back(static_cast<uint8_t>(b));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DeflateRoundTrip,
    ::testing::Values(
        RoundTrip{"Empty", [] { return std::vector<uint8_t>{}; }},
        RoundTrip{"OneByte", [] { return text("Q"); }},
        RoundTrip{"ShorterThanAMatch", [] { return text("QUQU"); }},
        RoundTrip{"EveryByteValueThrice", everyByteValue},
        RoundTrip{"Words", [] { return text("four snakes, four trails, four snakes race on"); }},
        // A run longer than the window: matches of distance 1, each of the longest length.
        RoundTrip{"LongRun", [] { return std::vector<uint8_t>(100000, 0x55); }},
        RoundTrip{"RepeatAtTheWindowsEnd",
                  [] {
                      std::vector<uint8_t> out = noise(DEFLATE_WINDOW, 3);
                      const std::vector<uint8_t> start(out.begin(), out.begin() + 1000);
                      out.insert(out.end(), start.begin(), start.end());
                      return out;
                  }},
        RoundTrip{"EveryLengthAndDistance", everyLengthAndDistance},
        RoundTrip{"NoiseOverManyStoredBlocks", [] { return noise(200000, 11); }}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

TEST(Deflate, DataThatRepeatsIsOneBlockOfFixedCodesFarSmallerThanTheData) {
    // Rows of an icon: runs of one pixel, each row written again before the next.
    std::vector<uint8_t> rows;
    for (int row = 0; row < 32; ++row) {
        std::vector<uint8_t> line;
        for (int run = 0; run < 32; ++run)
            line.insert(line.end(), 32, static_cast<uint8_t>(row * 7 + run % 5));
        for (int copy = 0; copy < 8; ++copy) rows.insert(rows.end(), line.begin(), line.end());
    }
    const std::vector<uint8_t> stream = deflate(rows);
    EXPECT_EQ(testing::inflate(stream).blockTypes, std::vector<int>{1});
    EXPECT_LT(stream.size() * 50, rows.size());
}

TEST(Deflate, DataWithNothingToRepeatIsStoredAndGrowsOnlyByTheBlocksHeaders) {
    for (std::size_t n : {1000u, 65535u, 65536u, 140000u}) {
        const std::vector<uint8_t> data = noise(n, static_cast<uint32_t>(n));
        const std::vector<uint8_t> stream = deflate(data);
        const std::size_t blocks = (n + 65534) / 65535;
        EXPECT_EQ(testing::inflate(stream).blockTypes, std::vector<int>(blocks, 0)) << n;
        EXPECT_EQ(stream.size(), n + 5 * blocks) << n;
    }
}

}  // namespace
}  // namespace quorx::icon
