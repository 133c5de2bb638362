#include "icon/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>

namespace quorx::icon {
namespace {

uint32_t bigEndianAt(const std::vector<uint8_t>& b, std::size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// A PNG file split into its chunks (each chunk's CRC checked on the way), IDATs joined.
std::map<std::string, std::vector<uint8_t>> chunksOf(const std::vector<uint8_t>& png) {
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    std::map<std::string, std::vector<uint8_t>> chunks;
    std::string last;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndianAt(png, at);
        last = std::string(png.begin() + at + 4, png.begin() + at + 8);
        EXPECT_EQ(bigEndianAt(png, at + 8 + length), crc32(0, &png[at + 4], 4 + length)) << last;
        auto& data = chunks[last];
        data.insert(data.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    EXPECT_EQ(last, "IEND");
    return chunks;
}

struct Decoded {
    int depth = 0;
    int colorType = 0;
    std::size_t rawBytes = 0;  // the rows, inflated
    RgbaImage image;
};

// The pixel of a row at x: a palette index of depth bits (as PLTE and tRNS give its colour) or
// four bytes of RGBA.
uint32_t pixelAt(const uint8_t* row, int x, const Decoded& d,
                 const std::map<std::string, std::vector<uint8_t>>& chunks) {
    if (d.colorType == 6) return bigEndianAt(std::vector<uint8_t>(row + 4 * x, row + 4 * x + 4), 0);
    const int bit = x * d.depth;
    const int index = row[bit / 8] >> (8 - d.depth - bit % 8) & ((1 << d.depth) - 1);
    const auto& plte = chunks.at("PLTE");
    EXPECT_LT(3 * index, static_cast<int>(plte.size()));
    const auto trns = chunks.find("tRNS");
    const uint32_t alpha = trns != chunks.end() && index < static_cast<int>(trns->second.size())
                               ? trns->second[static_cast<std::size_t>(index)]
                               : 0xFF;
    const auto i = static_cast<std::size_t>(3 * index);
    return uint32_t{plte[i]} << 24 | uint32_t{plte[i + 1]} << 16 | uint32_t{plte[i + 2]} << 8 |
           alpha;
}

// The image a PNG file holds, read as a decoder would: every row's filter must be None.
Decoded decode(const std::vector<uint8_t>& png) {
    const auto chunks = chunksOf(png);
    const auto& ihdr = chunks.at("IHDR");
    Decoded d;
    d.image.width = static_cast<int>(bigEndianAt(ihdr, 0));
    d.image.height = static_cast<int>(bigEndianAt(ihdr, 4));
    d.depth = ihdr[8];
    d.colorType = ihdr[9];
    const int bits = d.colorType == 6 ? 32 : d.depth;
    const std::size_t stride = (static_cast<std::size_t>(d.image.width * bits) + 7) / 8;
    std::vector<uint8_t> raw(static_cast<std::size_t>(d.image.height) * (1 + stride) + 1);
    uLongf size = raw.size();
    const auto& idat = chunks.at("IDAT");
    EXPECT_EQ(uncompress(raw.data(), &size, idat.data(), idat.size()), Z_OK);
    d.rawBytes = size;
    EXPECT_EQ(size, raw.size() - 1) << "rows of " << stride << " bytes and a filter byte";
    for (int y = 0; y < d.image.height; ++y) {
        const uint8_t* row = &raw[static_cast<std::size_t>(y) * (1 + stride)];
        EXPECT_EQ(row[0], 0) << "filter of row " << y;
        for (int x = 0; x < d.image.width; ++x)
            d.image.pixels.push_back(pixelAt(row + 1, x, d, chunks));
    }
    return d;
}

// width x height pixels taking `colours` values in turn (the first of them clear, the second
// half-clear), each run of `run` pixels.
RgbaImage stripes(int width, int height, int colours, int run) {
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        const auto c = static_cast<uint32_t>(i / run % colours);
        const uint32_t alpha = c == 0 ? 0x00 : c == 1 ? 0x80 : 0xFF;
        image.pixels.push_back((c * 2654435761u) << 8 | alpha);
    }
    return image;
}

TEST(Png, FewColoursGoAsAPaletteOfTheFewestBitsAndManyAsRgba) {
    struct Case {
        int colours, depth, colorType;
    };
    for (const Case c : {Case{2, 1, 3}, Case{3, 2, 3}, Case{4, 2, 3}, Case{5, 4, 3}, Case{17, 8, 3},
                         Case{256, 8, 3}, Case{257, 8, 6}}) {
        // 13 pixels wide: a row that ends inside a byte at every depth under 8.
        const RgbaImage image = stripes(13, 60, c.colours, 3);
        const Decoded d = decode(encodePng(image));
        EXPECT_EQ(d.depth, c.depth) << c.colours << " colours";
        EXPECT_EQ(d.colorType, c.colorType) << c.colours << " colours";
        EXPECT_EQ(d.image.width, 13);
        EXPECT_EQ(d.image.height, 60);
        EXPECT_EQ(d.image.pixels, image.pixels) << c.colours << " colours";
    }
}

TEST(Png, AnOpaqueImageHasNoTransparencyChunk) {
    RgbaImage image = stripes(8, 8, 4, 1);
    for (uint32_t& p : image.pixels) p |= 0xFF;
    const std::vector<uint8_t> png = encodePng(image);
    EXPECT_EQ(chunksOf(png).count("tRNS"), 0u);
    EXPECT_EQ(decode(png).image.pixels, image.pixels);
}

TEST(Png, AnImageOfLargeSquaresIsDeflatedToAFractionOfItsRows) {
    // 256 x 256 in squares of 32 x 32 pixels of four colours, as an icon scaled by 8 is.
    RgbaImage image{256, 256, std::vector<uint32_t>(256 * 256)};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.pixels[static_cast<std::size_t>(y * 256 + x)] =
                0x11223344u * static_cast<uint32_t>(1 + (x / 32 + y / 32) % 4);
    const auto png = encodePng(image);
    const Decoded d = decode(png);
    EXPECT_EQ(d.image.pixels, image.pixels);
    EXPECT_LT(png.size() * 50, d.rawBytes);
}

}  // namespace
}  // namespace quorx::icon
