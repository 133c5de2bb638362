#pragma once
// What drawing any stream promises, whatever its bytes: it reads nothing past the record's
// length, writes only the text memory of the video mode from the destination on (nothing before
// the destination, nothing of the other memory, nothing outside the page), and leaves the
// console's cursor and colours as they were. Shared by the decoder's tests and its fuzz target.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fake/fake_machine.h"
#include "screens/screen_image.h"

namespace quorx::testing {

// Every video mode the decoder can meet: the two colour modes, the monochrome one, and modes it
// refuses.
inline constexpr int DECODER_VIDEO_MODES[] = {2, 3, 7, 0, 1, 4, 13};

// A record of its own on the heap, exactly as long as its header says, so that a read past the
// end shows under the address sanitizer; `padding` bytes after it that must never be read.
inline std::vector<uint8_t> imageRecord(std::span<const uint8_t> stream,
                                        std::span<const uint8_t> padding = {}) {
    const auto length = static_cast<uint16_t>(stream.size());
    std::vector<uint8_t> r = {
        80, 0, 25, 0, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
    r.insert(r.end(), stream.begin(), stream.begin() + length);
    r.insert(r.end(), padding.begin(), padding.end());
    return r;
}

namespace detail {

constexpr uint8_t SENTINEL_CHARACTER = 0x01;
constexpr uint8_t SENTINEL_ATTRIBUTE = 0x70;
constexpr int START_ROW = 12, START_COLUMN = 30, START_FOREGROUND = 14, START_BACKGROUND = 2;

struct Drawn {
    fake::FakeMachine machine;
    TextConsole console{machine};

    Drawn(int mode, const std::vector<uint8_t>& record, uint16_t destination) {
        machine.setVideoMode(mode);
        for (TextPage* page : {&machine.colorMemory(), &machine.monochromeMemory()})
            for (std::size_t at = 0; at < PAGE_BYTES; at += 2)
                page->store(at, SENTINEL_CHARACTER, SENTINEL_ATTRIBUTE);
        console.setCursor(START_ROW, START_COLUMN);
        console.setColor(START_FOREGROUND, START_BACKGROUND);
        if (!record.empty()) drawScreenImage(console, record.data() + 6, destination);
    }
};

// Bytes [from, to) of the page still hold the sentinel cells.
inline bool untouched(const TextPage& page, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to && at < PAGE_BYTES; ++at) {
        const uint8_t sentinel = at % 2 == 0 ? SENTINEL_CHARACTER : SENTINEL_ATTRIBUTE;
        if (page.bytes()[at] != sentinel) return false;
    }
    return true;
}

}  // namespace detail

// Draws `stream` in video `mode` at `destination` and returns the first promise it broke, or ""
// when it kept them all.
inline std::string decoderPromiseBroken(std::span<const uint8_t> stream, int mode,
                                        uint16_t destination) {
    using namespace detail;
    const uint8_t padding[] = {0x19, 0xFF, 0x1A, 0xFF, 'Z', 0x18, 'Z'};
    Drawn exact(mode, imageRecord(stream), destination);
    Drawn padded(mode, imageRecord(stream, padding), destination);
    const bool drawing = mode == 2 || mode == 3 || mode == 7;
    const TextPage& color = exact.machine.colorMemory();
    const TextPage& mono = exact.machine.monochromeMemory();
    if (color.bytes() != padded.machine.colorMemory().bytes() ||
        mono.bytes() != padded.machine.monochromeMemory().bytes())
        return "the bytes after the stream's length changed what was drawn";
    if (!drawing) {
        // Only the message, through the DOS string output, as on an empty stream.
        Drawn message(mode, {}, destination);
        message.console.writeDosString("Unsupported Video Mode\r\n");
        if (color.bytes() != message.machine.colorMemory().bytes() ||
            !untouched(mono, 0, PAGE_BYTES))
            return "a refused mode drew more than its message";
        if (exact.console.cursorRow() != message.console.cursorRow() ||
            exact.console.cursorColumn() != message.console.cursorColumn())
            return "a refused mode moved the cursor elsewhere than the message does";
        return "";
    }
    const TextPage& drawn = mode == 7 ? mono : color;
    const TextPage& other = mode == 7 ? color : mono;
    if (!untouched(other, 0, PAGE_BYTES)) return "the other video memory was written";
    if (!untouched(drawn, 0, destination)) return "a byte before the destination was written";
    if (mode == 7 && exact.machine.crtStatusReads() != 0)
        return "mode 7 read the colour card's status port";
    if (exact.console.cursorRow() != START_ROW || exact.console.cursorColumn() != START_COLUMN)
        return "the console's cursor moved";
    if (exact.console.foreground() != START_FOREGROUND ||
        exact.console.background() != START_BACKGROUND)
        return "the console's colours changed";
    return "";
}

}  // namespace quorx::testing
