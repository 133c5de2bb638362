#include "platform/terminal/input_decoder.h"

#include <utility>

#include "platform/terminal/control_sequence.h"
#include "platform/terminal/kitty_keys.h"
#include "platform/terminal/legacy_keys.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/utf8.h"

namespace quorx::terminal {
namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t DEL = 0x7F;
constexpr uint8_t CTRL_C = 0x03;
constexpr uint8_t CTRL_Z = 0x1A;

constexpr int SGR_MOTION = 32;
constexpr int SGR_WHEEL = 64;
constexpr int SGR_EXTRA_BUTTONS = 128;
constexpr int X10_OFFSET = 32;

constexpr bool isFinal(uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}
constexpr bool isSequenceByte(uint8_t b) {
    return b >= 0x20 && b <= 0x3F;
}
// Bytes that cannot be inside a sequence: they end it unfinished.
constexpr bool breaksSequence(uint8_t b) {
    return b < 0x20 || b >= DEL;
}

// A report with the button code b: the motion bit makes it a motion whatever its button bits
// say (rxvt-unicode puts the last button pressed there, 32 and 34, though it is up).
MouseReport mouseReport(int b, int column, int row, MouseReport::Kind pressOrRelease) {
    using Kind = MouseReport::Kind;
    const bool motion = (b & SGR_MOTION) != 0;
    return MouseReport{.column = column,
                       .row = row,
                       .kind = motion ? Kind::MOTION : pressOrRelease,
                       .button = motion ? MouseReport::UNKNOWN_BUTTON : b & 3};
}

// SGR reports: ESC [ < b ; x ; y M for a press or a motion, m for a release.
std::optional<MouseReport> sgrMouse(const ControlSequence& seq) {
    const int b = seq.value(0, 0, -1);
    if (b < 0 || seq.count != 3 || (b & (SGR_WHEEL | SGR_EXTRA_BUTTONS)) != 0) return std::nullopt;
    return mouseReport(b, seq.value(1, 0, 1), seq.value(2, 0, 1),
                       seq.final == 'M' ? MouseReport::Kind::PRESS : MouseReport::Kind::RELEASE);
}

// X10 reports (ESC [ M b x y, each byte 32 + value), from a terminal without SGR reports.
// Their release does not say which button: button bits 3.
std::optional<MouseReport> x10Report(const std::vector<uint8_t>& bytes) {
    const int b = bytes[0] - X10_OFFSET;
    if (b < 0 || (b & (SGR_WHEEL | SGR_EXTRA_BUTTONS)) != 0) return std::nullopt;
    const bool release = (b & 3) == MouseReport::UNKNOWN_BUTTON;
    return mouseReport(b, bytes[1] - X10_OFFSET, bytes[2] - X10_OFFSET,
                       release ? MouseReport::Kind::RELEASE : MouseReport::Kind::PRESS);
}

}  // namespace

void InputDecoder::setKittyActive(bool active) {
    kittyActive_ = active;
    if (!active) modifiers_.reset();
}

void InputDecoder::feed(std::span<const uint8_t> bytes, uint64_t nowMs,
                        std::vector<InputEvent>& out) {
    if (bytes.empty()) return;
    idle(nowMs, out);
    for (uint8_t b : bytes) take(b, out);
    if (state_ != State::GROUND) pendingSince_ = nowMs;
}

void InputDecoder::idle(uint64_t nowMs, std::vector<InputEvent>& out) {
    const auto due = deadline();
    if (due && nowMs >= *due) expire(out);
}

std::optional<uint64_t> InputDecoder::deadline() const {
    if (state_ == State::GROUND) return std::nullopt;
    return pendingSince_ + ESC_TIMEOUT_MS;
}

void InputDecoder::take(uint8_t b, std::vector<InputEvent>& out) {
    switch (state_) {
        case State::GROUND:
            ground(b, out);
            break;
        case State::ESCAPE:
            escape(b, out);
            break;
        case State::CSI:
        case State::SS3:
            sequence(b, out);
            break;
        case State::LINUX_FKEY:
            linuxFunctionKey(b, out);
            break;
        case State::X10_MOUSE:
            x10Mouse(b, out);
            break;
        case State::UTF8:
            utf8(b, out);
            break;
        case State::DISCARD:
            discard(b, out);
            break;
    }
}

void InputDecoder::ground(uint8_t b, std::vector<InputEvent>& out) {
    if (b == ESC) {
        state_ = State::ESCAPE;
    } else if (b >= 0x80) {
        startUtf8(b, false);
    } else if (b == DEL || b == KEY_BACKSPACE) {
        emitKey(charKey(KEY_BACKSPACE), out);
    } else if (b == '\n' || b == '\r') {
        emitKey(charKey(KEY_ENTER), out);
    } else if (b == 0) {
        emitKey(pc::ctrlCharKey(U'2'), out);  // Ctrl+Space and Ctrl+2 send NUL; the PC's Ctrl+2
    } else {
        emitKey(charKey(static_cast<char>(b)), out);
    }
}

// After ESC: a sequence, Alt with a key, or (ESC ESC) an Escape before whatever follows.
void InputDecoder::escape(uint8_t b, std::vector<InputEvent>& out) {
    pending_.clear();
    if (b == '[' || b == 'O') {
        state_ = b == '[' ? State::CSI : State::SS3;
    } else if (b == ESC) {
        emitPrefixEscape(out);
        escapePrefix_ = true;
    } else if (b >= 0x80) {
        emitPrefixEscape(out);
        startUtf8(b, true);
    } else if (b < 0x20 && b != KEY_TAB) {
        // Escape typed just before Enter, Ctrl+C and the like: both keys count.
        emitPrefixEscape(out);
        emitKey(charKey(KEY_ESCAPE), out);
        toGround();
        ground(b, out);
    } else {
        emitPrefixEscape(out);
        emitKey(pc::altCharKey(b), out);
        toGround();
    }
}

void InputDecoder::sequence(uint8_t b, std::vector<InputEvent>& out) {
    if (breaksSequence(b)) return abandon(b, out);
    if (state_ == State::CSI && pending_.empty() && b == '[') {
        state_ = State::LINUX_FKEY;
    } else if (state_ == State::CSI && pending_.empty() && b == 'M') {
        state_ = State::X10_MOUSE;
    } else if (isFinal(b) || (b == '$' && (pending_.empty() || pending_[0] < '<'))) {
        finishSequence(static_cast<char>(b), out);  // rxvt ends Shift forms with '$'
    } else if (pending_.size() >= MAX_SEQUENCE) {
        pending_.clear();
        state_ = State::DISCARD;
    } else if (isSequenceByte(b)) {
        pending_.push_back(b);
    }
}

void InputDecoder::linuxFunctionKey(uint8_t b, std::vector<InputEvent>& out) {
    if (breaksSequence(b)) return abandon(b, out);
    const bool alt = std::exchange(escapePrefix_, false);
    if (b >= 'A' && b <= 'E') {
        const auto key = static_cast<pc::NamedKey>(static_cast<int>(pc::NamedKey::F1) + (b - 'A'));
        emitKey(namedKeyCode(key, Modifiers{.alt = alt}), out);
    } else if (alt) {
        emitKey(charKey(KEY_ESCAPE), out);
    }
    toGround();
}

void InputDecoder::x10Mouse(uint8_t b, std::vector<InputEvent>& out) {
    pending_.push_back(b);
    if (pending_.size() < 3) return;
    emitPrefixEscape(out);
    if (const auto report = x10Report(pending_)) {
        InputEvent e;
        e.kind = InputEvent::Kind::MOUSE;
        e.mouse = *report;
        out.push_back(e);
    }
    toGround();
}

// The bytes of a character are gathered as they come (a read may end inside one), and the whole
// is judged by the program's one UTF-8 decoder.
void InputDecoder::startUtf8(uint8_t lead, bool alt) {
    utf8Alt_ = alt;
    utf8Bytes_[0] = static_cast<char>(lead);
    utf8Length_ = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        utf8Remaining_ = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        utf8Remaining_ = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        utf8Remaining_ = 3;
    } else {
        toGround();  // a stray continuation byte or no UTF-8 at all: dropped
        return;
    }
    state_ = State::UTF8;
}

void InputDecoder::utf8(uint8_t b, std::vector<InputEvent>& out) {
    if ((b & 0xC0) != 0x80) return abandon(b, out);
    utf8Bytes_[utf8Length_++] = static_cast<char>(b);
    if (--utf8Remaining_ > 0) return;
    std::size_t at = 0;
    const std::optional<char32_t> c =
        decodeUtf8(std::string_view(utf8Bytes_.data(), utf8Length_), at);
    if (c && !utf8Alt_) emitKey(pc::plainCharKey(*c), out);  // the PC has no Alt for these
    toGround();
}

void InputDecoder::discard(uint8_t b, std::vector<InputEvent>& out) {
    if (breaksSequence(b)) return abandon(b, out);
    if (isFinal(b)) {
        emitPrefixEscape(out);
        toGround();
    }
}

void InputDecoder::finishSequence(char final, std::vector<InputEvent>& out) {
    const char introducer = state_ == State::SS3 ? 'O' : '[';
    const auto seq = parseControlSequence(introducer, pending_, final);
    const bool alt = std::exchange(escapePrefix_, false);
    toGround();
    if (!seq) {
        if (alt) emitKey(charKey(KEY_ESCAPE), out);
        return;
    }
    if (const auto key = decodeSequenceKey(*seq, alt)) {
        if (key->escapeFirst) emitKey(charKey(KEY_ESCAPE), out);
        if (kittyActive_) emitShiftState(modifiers_.onOtherKey(key->mods), out);
        if (key->event != KeyEventType::RELEASE) emitKey(key->code, out);
        return;
    }
    if (alt) emitKey(charKey(KEY_ESCAPE), out);
    if (const auto key = parseKittyKey(*seq)) return kittyKey(*key, out);
    InputEvent e;
    if (seq->prefix == '<' && (final == 'M' || final == 'm')) {
        const auto report = sgrMouse(*seq);
        if (!report) return;
        e.kind = InputEvent::Kind::MOUSE;
        e.mouse = *report;
    } else if (seq->prefix == '?' && final == 'u') {
        e.kind = InputEvent::Kind::KITTY_FLAGS;
        e.value = seq->value(0, 0, 0);
    } else if (seq->prefix == '?' && final == 'c') {
        e.kind = InputEvent::Kind::DEVICE_ATTRIBUTES;
        e.value = seq->value(0, 0, 0);
    } else {
        return;  // a sequence we have no use for
    }
    out.push_back(e);
}

void InputDecoder::kittyKey(const KittyKey& key, std::vector<InputEvent>& out) {
    if (isKittyModifierKey(key.code)) {
        if (kittyActive_) emitShiftState(modifiers_.onModifierKey(key.code, key.event), out);
        return;
    }
    if (kittyActive_) emitShiftState(modifiers_.onOtherKey(key.mods), out);
    if (key.event == KeyEventType::RELEASE) return;
    const KeyCode code = kittyKeyCode(key);
    const bool control = code.size() == 1 && (code[0] == CTRL_C || code[0] == CTRL_Z);
    if (control && key.event != KeyEventType::PRESS) return;  // one interrupt per press
    emitKey(code, out);
}

// A byte that cannot go on the pending sequence: the sequence is dropped, the byte starts anew.
void InputDecoder::abandon(uint8_t b, std::vector<InputEvent>& out) {
    emitPrefixEscape(out);
    toGround();
    take(b, out);
}

void InputDecoder::expire(std::vector<InputEvent>& out) {
    const State state = state_;
    const bool bare = pending_.empty();
    emitPrefixEscape(out);
    toGround();
    if (state == State::ESCAPE) {
        emitKey(charKey(KEY_ESCAPE), out);
    } else if (state == State::SS3 && bare) {
        emitKey(pc::altCharKey(U'O'), out);  // ESC O alone is Alt+Shift+O
    }
}

void InputDecoder::emitPrefixEscape(std::vector<InputEvent>& out) {
    if (std::exchange(escapePrefix_, false)) emitKey(charKey(KEY_ESCAPE), out);
}

void InputDecoder::emitKey(const KeyCode& key, std::vector<InputEvent>& out) {
    if (key.empty()) return;
    InputEvent e;
    if (key.size() == 1 && static_cast<uint8_t>(key[0]) == CTRL_C) {
        e.kind = InputEvent::Kind::INTERRUPT;
    } else if (key.size() == 1 && static_cast<uint8_t>(key[0]) == CTRL_Z) {
        e.kind = InputEvent::Kind::SUSPEND;
    } else {
        e.key = key;
    }
    out.push_back(e);
}

void InputDecoder::emitShiftState(std::optional<uint8_t> state, std::vector<InputEvent>& out) {
    if (!state) return;
    InputEvent e;
    e.kind = InputEvent::Kind::SHIFT_STATE;
    e.shiftState = *state;
    out.push_back(e);
}

void InputDecoder::toGround() {
    state_ = State::GROUND;
    pending_.clear();
    utf8Remaining_ = 0;
}

}  // namespace quorx::terminal
