#include "icon/png.h"

#include <gtest/gtest.h>

#include <string_view>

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

// The data of a zlib stream made of stored blocks, with its checksum checked.
std::vector<uint8_t> inflateStored(const std::vector<uint8_t>& z) {
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check";
    std::vector<uint8_t> out;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        last = z[at] & 1;
        EXPECT_EQ(z[at] & 6, 0) << "stored block";
        const std::size_t n = z[at + 1] | z[at + 2] << 8;
        EXPECT_EQ(n ^ 0xFFFF, std::size_t(z[at + 3] | z[at + 4] << 8));
        out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + n);
        at += 5 + n;
    }
    EXPECT_EQ(bigEndianAt(z, at), adler32(out));
    return out;
}

TEST(Png, ChecksumsMatchTheirKnownValues) {
    EXPECT_EQ(crc32(bytesOf("IEND")), 0xAE426082u);
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(adler32(bytesOf("Wikipedia")), 0x11E60398u);
}

TEST(Png, FileHoldsTheImageRowByRow) {
    // 200 x 90 RGBA is more than one stored block can take.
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
    const auto raw = inflateStored(chunks[1].data);
    ASSERT_EQ(raw.size(), 90u * (1 + 200 * 4));
    for (int y : {0, 45, 89}) {
        const std::size_t row = static_cast<std::size_t>(y) * (1 + 200 * 4);
        EXPECT_EQ(raw[row], 0);  // no filter
        for (int x : {0, 199})
            EXPECT_EQ(bigEndianAt(raw, row + 1 + 4 * static_cast<std::size_t>(x)),
                      image.pixels[static_cast<std::size_t>(y * 200 + x)]);
    }
}

}  // namespace
}  // namespace quorx::icon
