#pragma once
// For the decoder's tests: bytes in, events out as short readable texts ("key NUL 72").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace quorx::terminal::testing {

inline std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// One character as itself where printable ("a"), else as its code ("13"); longer keys code by
// code ("NUL 72").
inline std::string describeKey(const KeyCode& key) {
    if (key.size() == 1 && key[0] > 0x20 && key[0] < 0x7F) return key;
    std::string text;
    for (char c : key) {
        const auto b = static_cast<uint8_t>(c);
        if (!text.empty()) text += ' ';
        text += b == 0 ? std::string("NUL") : std::to_string(b);
    }
    return text;
}

// Bytes for a trace: printable ones as they are, others as \xNN.
inline std::string describeBytes(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        if (b >= 0x20 && b < 0x7F) {
            text += c;
        } else {
            text += "\\x";
            text += HEX[b >> 4];
            text += HEX[b & 15];
        }
    }
    return text;
}

inline std::string describe(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KEY:
            return "key " + describeKey(e.key);
        case Kind::MOUSE: {
            const std::string at =
                " at " + std::to_string(e.mouse.column) + "," + std::to_string(e.mouse.row);
            if (e.mouse.kind == MouseReport::Kind::MOTION) return "mouse moving" + at;
            return "mouse " + std::to_string(e.mouse.button) +
                   (e.mouse.kind == MouseReport::Kind::PRESS ? " down" : " up") + at;
        }
        case Kind::SHIFT_STATE:
            return "shift " + std::to_string(e.shiftState);
        case Kind::KITTY_FLAGS:
            return "kitty flags " + std::to_string(e.value);
        case Kind::DEVICE_ATTRIBUTES:
            return "attributes " + std::to_string(e.value);
        case Kind::INTERRUPT:
            return "interrupt";
        case Kind::SUSPEND:
            return "suspend";
    }
    return "?";
}

inline std::vector<std::string> describeAll(const std::vector<InputEvent>& events) {
    std::vector<std::string> texts;
    for (const auto& e : events) texts.push_back(describe(e));
    return texts;
}

constexpr uint64_t START_MS = 1000;

// All of `bytes` in one read, then long enough a pause for anything pending to complete.
inline std::vector<std::string> decodeAll(InputDecoder& decoder, std::string_view bytes) {
    std::vector<InputEvent> out;
    decoder.feed(bytesOf(bytes), START_MS, out);
    decoder.idle(START_MS + ESC_TIMEOUT_MS, out);
    return describeAll(out);
}

inline std::vector<std::string> decodeAll(std::string_view bytes, bool kitty = false) {
    InputDecoder decoder;
    decoder.setKittyActive(kitty);
    return decodeAll(decoder, bytes);
}

}  // namespace quorx::terminal::testing
