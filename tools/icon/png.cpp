#include "icon/png.h"

#include <array>

#include "icon/deflate.h"

namespace quorx::icon {

namespace {

constexpr std::array<uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t COLOR_TYPE_RGBA = 6;
constexpr uint8_t FILTER_NONE = 0;
constexpr uint8_t FILTER_UP = 2;

constexpr std::array<uint32_t, 256> crcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(std::span(out).subspan(typeAt)));
}

// Each row: its filter byte, then the pixels' R, G, B, A. A row that repeats the row above, as
// most of a scaled icon's rows do, goes as Up (each byte less the one above): all zeros, which
// deflate in matches one byte back, in fewer bits than a copy of the row above. The others go
// as they are (None), so that later rows can still be matched against them.
std::vector<uint8_t> scanlines(const RgbaImage& image) {
    const std::size_t stride = 4 * static_cast<std::size_t>(image.width);
    std::vector<uint8_t> raw, row, above;
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + stride));
    for (int y = 0; y < image.height; ++y) {
        row.clear();
        for (int x = 0; x < image.width; ++x)
            putBigEndian(row, image.pixels[static_cast<std::size_t>(y * image.width + x)]);
        if (row == above) {
            raw.push_back(FILTER_UP);
            raw.insert(raw.end(), stride, 0);
        } else {
            raw.push_back(FILTER_NONE);
            raw.insert(raw.end(), row.begin(), row.end());
        }
        above.swap(row);
    }
    return raw;
}

// The zlib stream of the data: its header, the deflated data, the data's checksum.
std::vector<uint8_t> zlibStream(std::span<const uint8_t> data) {
    std::vector<uint8_t> out = {0x78, 0x9C};  // deflate, 32K window, default level; header check
    const std::vector<uint8_t> deflated = deflate(data);
    out.insert(out.end(), deflated.begin(), deflated.end());
    putBigEndian(out, adler32(data));
    return out;
}

}  // namespace

uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    static constexpr auto TABLE = crcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = TABLE[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(std::span<const uint8_t> bytes) {
    constexpr uint32_t MOD = 65521;
    uint32_t a = 1, b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % MOD;
        b = (b + a) % MOD;
    }
    return b << 16 | a;
}

std::vector<uint8_t> encodePng(const RgbaImage& image) {
    std::vector<uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(image.width));
    putBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, COLOR_TYPE_RGBA, 0, 0, 0});  // depth, type, methods
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStream(scanlines(image)));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace quorx::icon
