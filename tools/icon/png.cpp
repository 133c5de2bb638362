#include "icon/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

namespace quorx::icon {

namespace {

constexpr std::array<uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t COLOR_TYPE_PALETTE = 3;
constexpr uint8_t COLOR_TYPE_RGBA = 6;
constexpr uint8_t FILTER_NONE = 0;
constexpr std::size_t MAX_PALETTE = 256;

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const auto typeAndData = std::span(out).subspan(typeAt);
    putBigEndian(out, static_cast<uint32_t>(
                          crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
}

// The palette's order: the colours not fully opaque first, so that the tRNS chunk, which gives
// the alpha of the first entries, stops where the opaque ones begin; within that, by value, so
// that the file depends on the pixels alone.
bool paletteOrder(uint32_t a, uint32_t b) {
    const bool aOpaque = (a & 0xFF) == 0xFF, bOpaque = (b & 0xFF) == 0xFF;
    return aOpaque != bOpaque ? bOpaque : a < b;
}

// The image's colours in the palette's order; none where there are more than a palette holds.
std::vector<uint32_t> paletteOf(const RgbaImage& image) {
    std::vector<uint32_t> colours;
    for (uint32_t pixel : image.pixels) {
        if (!colours.empty() && colours.back() == pixel) continue;  // a run, as icons are
        if (std::find(colours.begin(), colours.end(), pixel) != colours.end()) continue;
        if (colours.size() == MAX_PALETTE) return {};
        colours.push_back(pixel);
    }
    std::sort(colours.begin(), colours.end(), paletteOrder);
    return colours;
}

uint8_t indexIn(const std::vector<uint32_t>& palette, uint32_t pixel) {
    const auto at = std::lower_bound(palette.begin(), palette.end(), pixel, paletteOrder);
    return static_cast<uint8_t>(at - palette.begin());
}

// The fewest bits a pixel (1, 2, 4 or 8) that tell the palette's entries apart.
int bitDepthFor(std::size_t colours) {
    int depth = 1;
    while ((std::size_t{1} << depth) < colours) depth *= 2;
    return depth;
}

// The rows, each its filter byte (None: rows that repeat, as a scaled icon's do, deflate to a
// match one row back) then its pixels: palette indices packed depth bits each, first pixel in
// the high bits, or R, G, B, A.
template <typename PutRow>
std::vector<uint8_t> scanlines(const RgbaImage& image, std::size_t stride, PutRow putRow) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + stride));
    const auto width = static_cast<std::size_t>(image.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        raw.push_back(FILTER_NONE);
        putRow(raw, std::span(image.pixels).subspan(y * width, width));
    }
    return raw;
}

std::vector<uint8_t> paletteRows(const RgbaImage& image, const std::vector<uint32_t>& palette,
                                 int depth) {
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t stride = (width * static_cast<std::size_t>(depth) + 7) / 8;
    return scanlines(image, stride, [&](std::vector<uint8_t>& out, auto row) {
        const std::size_t start = out.size();
        out.resize(start + stride, 0);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const std::size_t bit = x * static_cast<std::size_t>(depth);
            const int shift = 8 - depth - static_cast<int>(bit % 8);
            out[start + bit / 8] |= static_cast<uint8_t>(indexIn(palette, row[x]) << shift);
        }
    });
}

std::vector<uint8_t> rgbaRows(const RgbaImage& image) {
    return scanlines(image, 4 * static_cast<std::size_t>(image.width),
                     [](std::vector<uint8_t>& out, auto row) {
                         for (uint32_t pixel : row) putBigEndian(out, pixel);
                     });
}

// The zlib stream of the data at zlib's best compression.
std::vector<uint8_t> zlibStream(std::span<const uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress the image");
    out.resize(size);
    return out;
}

std::vector<uint8_t> header(const RgbaImage& image, int depth, uint8_t colorType) {
    std::vector<uint8_t> data;
    putBigEndian(data, static_cast<uint32_t>(image.width));
    putBigEndian(data, static_cast<uint32_t>(image.height));
    // depth, colour type, compression, filter and interlace methods
    data.insert(data.end(), {static_cast<uint8_t>(depth), colorType, 0, 0, 0});
    return data;
}

// PLTE (every entry's R, G, B) and tRNS (the alpha of the entries not fully opaque, if any).
void putPalette(std::vector<uint8_t>& out, const std::vector<uint32_t>& palette) {
    std::vector<uint8_t> colours, alphas;
    for (uint32_t rgba : palette) {
        for (int shift = 24; shift >= 8; shift -= 8)
            colours.push_back(static_cast<uint8_t>(rgba >> shift));
        if ((rgba & 0xFF) != 0xFF) alphas.push_back(static_cast<uint8_t>(rgba));
    }
    putChunk(out, "PLTE", colours);
    if (!alphas.empty()) putChunk(out, "tRNS", alphas);
}

}  // namespace

std::vector<uint8_t> encodePng(const RgbaImage& image) {
    std::vector<uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
    const auto palette = paletteOf(image);
    if (palette.empty()) {
        putChunk(out, "IHDR", header(image, 8, COLOR_TYPE_RGBA));
        putChunk(out, "IDAT", zlibStream(rgbaRows(image)));
    } else {
        const int depth = bitDepthFor(palette.size());
        putChunk(out, "IHDR", header(image, depth, COLOR_TYPE_PALETTE));
        putPalette(out, palette);
        putChunk(out, "IDAT", zlibStream(paletteRows(image, palette, depth)));
    }
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace quorx::icon
