#include "icon/png.h"

#include <gtest/gtest.h>

#include <string_view>

#include "inflate_test_support.h"

namespace quorx::icon {
namespace {

std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

uint32_t bigEndianAt(const std::vector<uint8_t>& b, std::size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Splits a PNG file into its chunks, checking each chunk's CRC on the way.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndianAt(png, at);
        Chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8),
                std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        EXPECT_EQ(bigEndianAt(png, at + 8 + length),
                  crc32(std::span(png).subspan(at + 4, 4 + length)))
            << c.type;
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    return chunks;
}

// The data of a zlib stream, with its header and checksum checked.
std::vector<uint8_t> unzlib(const std::vector<uint8_t>& z) {
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check";
    EXPECT_EQ(z[0], 0x78) << "deflate with a 32K window";
    EXPECT_EQ(z[1] & 0x20, 0) << "no preset dictionary";
    const testing::Inflated inflated = testing::inflate(std::span(z).subspan(2));
    EXPECT_EQ(2 + inflated.streamBytes + 4, z.size()) << "the checksum ends the stream";
    EXPECT_EQ(bigEndianAt(z, z.size() - 4), adler32(inflated.data));
    return inflated.data;
}

// The pixels of the image data, each row's filter undone: None (0) or Up (2), the two the writer
// uses; any other fails.
std::vector<uint32_t> unfilter(const std::vector<uint8_t>& raw, int width, int height) {
    const std::size_t stride = 4 * static_cast<std::size_t>(width);
    EXPECT_EQ(raw.size(), static_cast<std::size_t>(height) * (1 + stride));
    std::vector<uint8_t> above(stride, 0), row(stride);
    std::vector<uint32_t> pixels;
    for (std::size_t at = 0; at + 1 + stride <= raw.size(); at += 1 + stride) {
        const uint8_t filter = raw[at];
        EXPECT_TRUE(filter == 0 || filter == 2) << "filter " << int{filter};
        for (std::size_t i = 0; i < stride; ++i)
            row[i] = static_cast<uint8_t>(raw[at + 1 + i] + (filter == 2 ? above[i] : 0));
        for (std::size_t i = 0; i < stride; i += 4) pixels.push_back(bigEndianAt(row, i));
        above = row;
    }
    return pixels;
}

TEST(Png, ChecksumsMatchTheirKnownValues) {
    EXPECT_EQ(crc32(bytesOf("IEND")), 0xAE426082u);
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(adler32(bytesOf("Wikipedia")), 0x11E60398u);
}

TEST(Png, FileHoldsTheImageRowByRow) {
    // 200 x 90 RGBA, every pixel different: more than one stored block would hold.
    RgbaImage image{200, 90, std::vector<uint32_t>(200 * 90)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint32_t>(i * 2654435761u);
    const auto png = encodePng(image);
    ASSERT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    const auto chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(bigEndianAt(chunks[0].data, 0), 200u);
    EXPECT_EQ(bigEndianAt(chunks[0].data, 4), 90u);
    EXPECT_EQ(chunks[0].data[8], 8);  // bits per sample
    EXPECT_EQ(chunks[0].data[9], 6);  // RGBA
    EXPECT_EQ(chunks[2].type, "IEND");
    ASSERT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(unfilter(unzlib(chunks[1].data), 200, 90), image.pixels);
}

TEST(Png, AnImageOfLargeSquaresIsDeflatedToAFractionOfItsPixels) {
    // 256 x 256 in squares of 32 x 32 pixels of four colours, as an icon scaled by 8 is.
    RgbaImage image{256, 256, std::vector<uint32_t>(256 * 256)};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.pixels[static_cast<std::size_t>(y * 256 + x)] =
                0x11223344u * static_cast<uint32_t>(1 + (x / 32 + y / 32) % 4);
    const auto png = encodePng(image);
    const auto chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 3u);
    const auto raw = unzlib(chunks[1].data);
    EXPECT_EQ(unfilter(raw, 256, 256), image.pixels);
    EXPECT_LT(png.size() * 100, raw.size());
}

}  // namespace
}  // namespace quorx::icon
