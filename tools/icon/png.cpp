#include "icon/png.h"

#include <algorithm>
#include <array>

namespace quorx::icon {

namespace {

constexpr std::array<uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t STORED_BLOCK_MAX = 65535;
constexpr uint8_t COLOR_TYPE_RGBA = 6;
constexpr uint8_t NO_FILTER = 0;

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

// Each row: the filter byte, then the pixels' R, G, B, A.
std::vector<uint8_t> scanlines(const RgbaImage& image) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + 4 * image.width));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(NO_FILTER);
        for (int x = 0; x < image.width; ++x)
            putBigEndian(raw, image.pixels[static_cast<std::size_t>(y * image.width + x)]);
    }
    return raw;
}

// A zlib stream of stored blocks.
std::vector<uint8_t> zlibStored(std::span<const uint8_t> data) {
    std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32K window; header check
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(STORED_BLOCK_MAX, data.size() - at);
        const bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n));
        out.push_back(static_cast<uint8_t>(~n >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < data.size());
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
    putChunk(out, "IDAT", zlibStored(scanlines(image)));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace quorx::icon
