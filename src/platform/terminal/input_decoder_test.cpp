/*
 * Feeds byte strings as terminals send them to the input decoder and compares the events that come
 * out, rendered as short texts, with the expected ones. Most tests are tables run through
 * decodeAll and differ only in bytes and expectation. Tests about time instead drive an
 * InputDecoder by hand with feed, idle and deadline, counting from START_MS. The table of terminal
 * sequences is used three times: decoded as it stands, cut in two at each inner position, and
 * mangled as seed for the noise test, so a row added there must suit all three.
 */
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/decoder_test_support.h"
#include "support/input_decoder_checks.h"

namespace quorx::terminal {
namespace {

using testing::bytesOf;
using testing::decodeAll;
using testing::describeAll;
using testing::START_MS;
using Texts = std::vector<std::string>;

// One input that gives one event or none. The bytes are a std::string because an input may hold a
// NUL, at which a plain C string would end.
struct KeyCase {
    const char* terminal;
    std::string bytes;
    std::string expected;  // "" for a sequence that must give nothing
};

// An empty text stands for no event. Passed on as a list holding one empty string, it would ask
// for an event, and the cases that must give nothing would fail.
Texts expectedTexts(const std::string& expected) {
    if (expected.empty()) return {};
    return {expected};
}

// The trace names the terminal and the bytes in a failure message. EXPECT rather than ASSERT lets
// the rest of the table run after a row has failed.
void expectCases(const std::vector<KeyCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.terminal) + ": " + testing::describeBytes(c.bytes));
        EXPECT_EQ(decodeAll(c.bytes), expectedTexts(c.expected));
    }
}

// The table is built on the first call and lives to the end of the program, so references and
// spans into it stay valid. A row must have at least one byte, since mangled() takes a remainder
// by its length, and must end its own sequence, since the cut test sends the second part just
// before the timeout.
const std::vector<KeyCase>& terminalSequences() {
    // Each sequence once, with the terminals that send it.
    static const std::vector<KeyCase> cases = {
        {"xterm", "\x1b[A", "key NUL 72"},
        {"xterm", "\x1b[B", "key NUL 80"},
        {"xterm", "\x1b[C", "key NUL 77"},
        {"xterm", "\x1b[D", "key NUL 75"},
        {"xterm app cursor, tmux", "\x1bOA", "key NUL 72"},
        {"xterm app cursor", "\x1bOD", "key NUL 75"},
        {"xterm", "\x1b[H", "key NUL 71"},
        {"xterm", "\x1b[F", "key NUL 79"},
        {"xterm app cursor", "\x1bOH", "key NUL 71"},
        {"xterm app cursor", "\x1bOF", "key NUL 79"},
        {"xterm", "\x1b[2~", "key NUL 82"},
        {"xterm", "\x1b[3~", "key NUL 83"},
        {"xterm", "\x1b[5~", "key NUL 73"},
        {"xterm", "\x1b[6~", "key NUL 81"},
        {"xterm, tmux, VT220 PF1", "\x1bOP", "key NUL 59"},
        {"xterm", "\x1bOQ", "key NUL 60"},
        {"xterm", "\x1bOR", "key NUL 61"},
        {"xterm", "\x1bOS", "key NUL 62"},
        {"xterm", "\x1b[15~", "key NUL 63"},
        {"xterm, VT220 F6", "\x1b[17~", "key NUL 64"},
        {"xterm", "\x1b[18~", "key NUL 65"},
        {"xterm", "\x1b[19~", "key NUL 66"},
        {"xterm", "\x1b[20~", "key NUL 67"},
        {"xterm", "\x1b[21~", "key NUL 68"},
        {"xterm", "\x1b[23~", "key NUL 133"},
        {"xterm", "\x1b[24~", "key NUL 134"},
        {"xterm Shift+Up", "\x1b[1;2A", "key NUL 72"},
        {"xterm Alt+Up", "\x1b[1;3A", "key NUL 152"},
        {"xterm Ctrl+Up", "\x1b[1;5A", "key NUL 141"},
        {"xterm Ctrl+Shift+Up", "\x1b[1;6A", "key NUL 141"},
        {"xterm Ctrl+Alt+Up", "\x1b[1;7A", "key NUL 152"},
        {"xterm Ctrl+Left", "\x1b[1;5D", "key NUL 115"},
        {"xterm Ctrl+Right", "\x1b[1;5C", "key NUL 116"},
        {"xterm, tmux Ctrl+Down", "\x1b[1;5B", "key NUL 145"},
        {"xterm Ctrl+Home", "\x1b[1;5H", "key NUL 119"},
        {"xterm Ctrl+End", "\x1b[1;5F", "key NUL 117"},
        {"xterm Alt+End", "\x1b[1;3F", "key NUL 159"},
        {"xterm Ctrl+PgUp", "\x1b[5;5~", "key NUL 132"},
        {"xterm Ctrl+PgDn", "\x1b[6;5~", "key NUL 118"},
        {"xterm Alt+PgDn", "\x1b[6;3~", "key NUL 161"},
        {"xterm Ctrl+Ins", "\x1b[2;5~", "key NUL 146"},
        {"xterm Alt+Ins", "\x1b[2;3~", "key NUL 162"},
        {"xterm Ctrl+Del", "\x1b[3;5~", "key NUL 147"},
        {"xterm Shift+F1", "\x1b[1;2P", "key NUL 84"},
        {"xterm Ctrl+F1", "\x1b[1;5P", "key NUL 94"},
        {"xterm Alt+F1", "\x1b[1;3P", "key NUL 104"},
        {"xterm Shift+F3", "\x1b[1;2R", "key NUL 86"},
        {"xterm Shift+F5", "\x1b[15;2~", "key NUL 88"},
        {"xterm Ctrl+F10", "\x1b[21;5~", "key NUL 103"},
        {"xterm Alt+F10", "\x1b[21;3~", "key NUL 113"},
        {"xterm Shift+F11", "\x1b[23;2~", "key NUL 135"},
        {"xterm Ctrl+F12", "\x1b[24;5~", "key NUL 138"},
        {"xterm Alt+F12", "\x1b[24;3~", "key NUL 140"},
        {"xterm Shift+Tab", "\x1b[Z", "key NUL 15"},
        {"xterm modifyOtherKeys Ctrl+Tab", "\x1b[27;5;9~", "key NUL 148"},
        {"xterm modifyOtherKeys Ctrl+A", "\x1b[27;5;97~", "key 1"},
        {"xterm old modifier form", "\x1bO5A", "key NUL 141"},
        {"xterm keypad 5", "\x1b[E", ""},
        {"xterm cursor position report", "\x1b[24;80R", ""},
        {"Linux console", "\x1b[[A", "key NUL 59"},
        {"Linux console", "\x1b[[B", "key NUL 60"},
        {"Linux console", "\x1b[[C", "key NUL 61"},
        {"Linux console", "\x1b[[D", "key NUL 62"},
        {"Linux console", "\x1b[[E", "key NUL 63"},
        {"Linux console, tmux, VT220 Find", "\x1b[1~", "key NUL 71"},
        {"Linux console, tmux, VT220 Select", "\x1b[4~", "key NUL 79"},
        {"Linux console Shift+F3", "\x1b[25~", "key NUL 86"},
        {"Linux console Shift+F10", "\x1b[34~", "key NUL 93"},
        {"Linux console keypad 5", "\x1b[G", ""},
        {"tmux Alt+Right", "\x1b[1;3C", "key NUL 157"},
        {"VT220 keypad Enter", "\x1bOM", "key 13"},
        {"VT220 keypad 0", "\x1bOp", "key 0"},
        {"VT220 keypad 9", "\x1bOy", "key 9"},
        {"VT220 keypad +", "\x1bOk", "key +"},
        {"rxvt", "\x1b[7~", "key NUL 71"},
        {"rxvt", "\x1b[8~", "key NUL 79"},
        {"rxvt", "\x1b[11~", "key NUL 59"},
        {"rxvt", "\x1b[14~", "key NUL 62"},
        {"rxvt Shift+Up", "\x1b[a", "key NUL 72"},
        {"rxvt Ctrl+Up", "\x1bOa", "key NUL 141"},
        {"rxvt Ctrl+Left", "\x1bOd", "key NUL 115"},
        {"rxvt Ctrl+Home", "\x1b[7^", "key NUL 119"},
        {"rxvt Shift+Home", "\x1b[7$", "key NUL 71"},
        {"rxvt Ctrl+F1", "\x1b[11^", "key NUL 94"},
        {"rxvt Ctrl+Shift+Ins", "\x1b[2@", "key NUL 146"},
        {"rxvt Shift+F11", "\x1b[23$", "key NUL 135"},
        {"rxvt Alt+F1", "\x1b\x1b[11~", "key NUL 104"},
        {"Linux console Alt+F1", "\x1b\x1b[[A", "key NUL 104"},
    };
    return cases;
}

// Like KeyCase, for inputs that may give several events: the whole list is compared, so order and
// count matter as well.
struct PairCase {
    const char* name;
    std::string bytes;
    Texts expected;
};

void expectPairs(const std::vector<PairCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + testing::describeBytes(c.bytes));
        EXPECT_EQ(decodeAll(c.bytes), c.expected);
    }
}

// Covers the different ways a sequence can end. For ESC [ [ C the second bracket switches to
// LINUX_FKEY, and C - A = 2 counts on from F1 to F3, key NUL 61. For ESC [ 7 $ the dollar sign is
// taken as the final byte, because the gathered bytes start with 7, which is below '<'. The final
// R is shared: with 1;2 it is Shift+F3, but the cursor report 24;80 must give nothing.
TEST(InputDecoderLegacy, TerminalSequencesGiveThePcKeys) {
    expectCases(terminalSequences());
}

// These bytes are handled in ground() without waiting. DEL and BS both become key 8, CR and LF
// both key 13. Bytes 3 and 26 must not show up as keys: emitKey turns them into events of their
// own. The NUL case gives its length, because a literal holding only a NUL would convert to an
// empty string.
TEST(InputDecoderLegacy, SingleBytes) {
    expectCases({
        {"letter", "a", "key a"},
        {"capital", "Q", "key Q"},
        {"space", " ", "key 32"},
        {"tilde", "~", "key ~"},
        {"Enter (CR)", "\r", "key 13"},
        {"Enter (LF)", "\n", "key 13"},
        {"Tab", "\t", "key 9"},
        {"Backspace (DEL)", "\x7f", "key 8"},
        {"Backspace (BS)", "\x08", "key 8"},
        {"Ctrl+A", "\x01", "key 1"},
        {"Ctrl+W", "\x17", "key 23"},
        {"Ctrl+Y", "\x19", "key 25"},
        {"Ctrl+\\", "\x1c", "key 28"},
        {"Ctrl+]", "\x1d", "key 29"},
        {"Ctrl+2", std::string(1, '\0'), "key NUL 3"},
        {"Ctrl+C", "\x03", "interrupt"},
        {"Ctrl+Z", "\x1a", "suspend"},
    });
}

// Rows with no output take different paths. Alt+. and Alt+Backspace get an empty key code, which
// emitKey drops; ESC [ is an unfinished sequence that expires silently; é is decoded with utf8Alt_
// set and then dropped. ESC O is the exception among unfinished sequences: expire() turns it into
// Alt+Shift+O when nothing follows.
TEST(InputDecoderLegacy, AltWithAKeyIsItsAltScanCode) {
    // Some literals below are split after the ESC because a hex escape takes in as many hex digits
    // as follow: joined to a, 1, 9 or 0 it would be read as one larger number.
    expectCases({
        {"Alt+q", "\x1bq", "key NUL 16"},
        {"Alt+Shift+Q", "\x1bQ", "key NUL 16"},
        {"Alt+a",
         "\x1b"
         "a",
         "key NUL 30"},
        {"Alt+m", "\x1bm", "key NUL 50"},
        {"Alt+z", "\x1bz", "key NUL 44"},
        {"Alt+1",
         "\x1b"
         "1",
         "key NUL 120"},
        {"Alt+9",
         "\x1b"
         "9",
         "key NUL 128"},
        {"Alt+0",
         "\x1b"
         "0",
         "key NUL 129"},
        {"Alt+-", "\x1b-", "key NUL 130"},
        {"Alt+=", "\x1b=", "key NUL 131"},
        {"Alt+Tab", "\x1b\t", "key NUL 165"},
        {"Alt+Shift+O (ESC O, then nothing)", "\x1bO", "key NUL 24"},
        {"Alt+. has no PC code", "\x1b.", ""},
        {"Alt+[ has no PC code", "\x1b[", ""},
        {"Alt+Backspace has no PC code", "\x1b\x7f", ""},
        {"Alt+é has no PC code", "\x1b\xc3\xa9", ""},
    });
}

// escape() emits the Escape, returns to GROUND and passes the control byte through ground(), so
// Ctrl+C still becomes an interrupt. Tab is left out of this rule, since ESC Tab is Alt+Tab.
TEST(InputDecoderLegacy, EscapeBeforeAControlByteIsTwoKeys) {
    EXPECT_EQ(decodeAll("\x1b\r"), (Texts{"key 27", "key 13"}));
    EXPECT_EQ(decodeAll("\x1b\x03"), (Texts{"key 27", "interrupt"}));
}

TEST(InputDecoderLegacy, EscapeTwiceIsTwoEscapes) {
    // The second ESC only sets escapePrefix_ and the state stays ESCAPE. At the timeout expire()
    // emits first the prefix, then the ESC still waiting.
    EXPECT_EQ(decodeAll("\x1b\x1b"), (Texts{"key 27", "key 27"}));
    // The third ESC emits the prefix held from the second before setting it again, so one Escape
    // comes out at once and two at the timeout.
    EXPECT_EQ(decodeAll("\x1b\x1b\x1b"), (Texts{"key 27", "key 27", "key 27"}));
    // Without a sequence introducer the prefix is never Alt: it comes out as an Escape, and the
    // second ESC makes q into Alt+q.
    EXPECT_EQ(decodeAll("\x1b\x1bq"), (Texts{"key 27", "key NUL 16"}));
    // Only keys take rxvt's Alt prefix; before anything else it was an Escape of its own.
    EXPECT_EQ(decodeAll("\x1b\x1b[<0;1;1M"), (Texts{"key 27", "mouse 0 down at 1,1"}));
}

// Escape typed quickly before a key whose sequence begins with ESC comes as ESC ESC [ ...: it is
// Alt only for the keys the PC had Alt codes for (rxvt's Alt+F1); before any other key both
// keys count.
TEST(InputDecoderLegacy, EscapeBeforeAKeyWithoutAnAltCodeIsTwoKeys) {
    // finishSequence hands the held ESC to decodeSequenceKey as alt, and escapeFirst in the answer
    // says whether an Escape goes out before the key. Keypad 5 yields no key, yet the Escape
    // before it must not be lost. In the last row 25 alone is Shift+F3, key NUL 86; with the
    // prefix it becomes key NUL 106.
    expectPairs({
        {"Escape, Down", "\x1b\x1b[B", {"key 27", "key NUL 80"}},
        {"Escape, Up (SS3)", "\x1b\x1bOA", {"key 27", "key NUL 72"}},
        {"Escape, Home", "\x1b\x1b[1~", {"key 27", "key NUL 71"}},
        {"Escape, PgDn", "\x1b\x1b[6~", {"key 27", "key NUL 81"}},
        {"Escape, Del", "\x1b\x1b[3~", {"key 27", "key NUL 83"}},
        {"Escape, F11", "\x1b\x1b[23~", {"key 27", "key NUL 133"}},
        {"Escape, Ctrl+Left", "\x1b\x1b[1;5D", {"key 27", "key NUL 115"}},
        {"Escape, Shift+Tab", "\x1b\x1b[Z", {"key 27", "key NUL 15"}},
        {"Escape, keypad 7", "\x1b\x1bOw", {"key 27", "key 7"}},
        {"Escape, keypad 5", "\x1b\x1b[E", {"key 27"}},
        {"rxvt Alt+F1", "\x1b\x1b[11~", {"key NUL 104"}},
        {"rxvt Alt+F10", "\x1b\x1b[21~", {"key NUL 113"}},
        {"rxvt Alt+Shift+F3", "\x1b\x1b[25~", {"key NUL 106"}},
    });
}

// startUtf8 takes the length from the lead byte, and utf8() decodes once the last byte is in: C3
// announces one more byte, A9 completes é, and the key is its CP437 byte 130. 80 and C0 are
// refused as leads. E0 81 81 passes the lead check and is gathered whole, so it is decodeUtf8 that
// must refuse it; its bits would otherwise spell A.
TEST(InputDecoderLegacy, Utf8TextOfCp437GlyphsGivesTheirBytes) {
    expectCases({
        {"é", "\xc3\xa9", "key 130"},
        {"full block", "\xe2\x96\x88", "key 219"},
        {"ß", "\xc3\x9f", "key 225"},
        {"no-break space", "\xc2\xa0", "key 255"},
        {"smiley is a control glyph", "\xe2\x98\xba", ""},
        {"house is DEL's glyph", "\xe2\x8c\x82", ""},
        {"not in CP437", "\xe2\x82\xac", ""},
        {"emoji", "\xf0\x9f\x98\x80", ""},
        {"stray continuation byte", "\x80", ""},
        {"overlong lead", "\xc0\xaf", ""},
        {"overlong three bytes for A", "\xe0\x81\x81", ""},
        {"surrogate", "\xed\xa0\x80", ""},
    });
    // The letter is no continuation byte, so abandon() drops the half character and takes the
    // letter again from GROUND. It must not be swallowed with the broken character.
    EXPECT_EQ(decodeAll("\xc3"
                        "a"),
              Texts{"key a"});
    // The same with an ESC as the breaking byte: it has to open the arrow key's sequence.
    EXPECT_EQ(decodeAll("\xe2\x96"
                        "\x1b[A"),
              Texts{"key NUL 72"});
}

// A sequence of no use must still be read through to its final byte, or its tail would appear as
// typed keys. In the mode report the dollar sign must not count as an end: the gathered bytes
// start with '?', which is not below '<', so reading goes on to y. Ending at the dollar sign would
// leave a typed y.
TEST(InputDecoderLegacy, BrokenSequencesAreDroppedWhole) {
    expectCases({
        {"unknown final", "\x1b[5x", ""},
        {"unknown number", "\x1b[99~", ""},
        {"prefix after a parameter", "\x1b[1?A", ""},
        {"two intermediates", "\x1b[1 !A", ""},
        {"Linux form with a wrong letter", "\x1b[[Z", ""},
        {"SS3 with an unknown final", "\x1bOz", ""},
        {"bad event type", "\x1b[1;1:9A", ""},
        {"secondary attributes", "\x1b[>1;2c", ""},
        {"mode report", "\x1b[?2026;2$y", ""},
    });
    // The first 128 digits are kept. The next one finds pending_ at MAX_SEQUENCE, clears it and
    // switches to DISCARD, which skips the other digits and ends at the A. Only the b after it is
    // a key.
    std::string huge = "\x1b[" + std::string(5000, '1') + "A";
    EXPECT_EQ(decodeAll(huge + "b"), Texts{"key b"});
}

// The breaking byte is decoded again from GROUND after the sequence is dropped, so Enter, a new
// ESC and Ctrl+C keep their meaning. The last case goes through linuxFunctionKey, which has its
// own check for this.
TEST(InputDecoderLegacy, AControlByteEndsAnUnfinishedSequenceAndCounts) {
    EXPECT_EQ(decodeAll("\x1b[1;\r"), Texts{"key 13"});
    EXPECT_EQ(decodeAll("\x1b[1;5\x1b[B"), Texts{"key NUL 80"});
    EXPECT_EQ(decodeAll("\x1b[[\x03"), Texts{"interrupt"});
}

// The decoder must be back in GROUND after each sequence: the q right after ESC O P is a plain
// letter, not an Alt key.
TEST(InputDecoderLegacy, RunsOfKeysInOneRead) {
    EXPECT_EQ(decodeAll("ab\x1b[A\x1bOPq\r"),
              (Texts{"key a", "key b", "key NUL 72", "key NUL 59", "key q", "key 13"}));
}

TEST(InputDecoderLegacy, ASequenceCutAnywhereDecodesTheSame) {
    for (const auto& c : terminalSequences()) {
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            SCOPED_TRACE(std::string(c.terminal) + " cut at " + std::to_string(cut));
            // A new decoder for each cut, so that no state is carried over from the one before.
            InputDecoder decoder;
            std::vector<InputEvent> out;
            decoder.feed(bytesOf(c.bytes).first(cut), START_MS, out);
            // One millisecond before the deadline. A part sent at the deadline itself would find
            // the first part already expired, because feed() calls idle() before it takes the new
            // bytes.
            decoder.feed(bytesOf(c.bytes).subspan(cut), START_MS + ESC_TIMEOUT_MS - 1, out);
            decoder.idle(START_MS + 10 * ESC_TIMEOUT_MS, out);
            EXPECT_EQ(describeAll(out), expectedTexts(c.expected));
        }
    }
}

// Pins the boundary: idle() compares with >=, so 29 ms after the ESC nothing happens and at 30 ms
// the key comes out. The deadline exists only while something is pending, before and after that it
// is empty.
TEST(InputDecoderEscape, ALoneEscapeWaitsForTheTimeout) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    decoder.feed(bytesOf("\x1b"), START_MS, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(decoder.deadline(), START_MS + ESC_TIMEOUT_MS);
    decoder.idle(START_MS + ESC_TIMEOUT_MS - 1, out);
    EXPECT_TRUE(out.empty());
    decoder.idle(START_MS + ESC_TIMEOUT_MS, out);
    EXPECT_EQ(describeAll(out), Texts{"key 27"});
    EXPECT_EQ(decoder.deadline(), std::nullopt);
}

// Each feed() that ends inside a sequence sets pendingSince_ anew. The last part comes 45 ms after
// the ESC but 25 ms after the previous part. Counted from the ESC, the sequence would have expired
// at 30 ms and 5 and A would be typed keys.
TEST(InputDecoderEscape, TheTimeoutCountsFromTheLastByte) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.feed(bytesOf("\x1b["), START_MS, out);
    decoder.feed(bytesOf("1;"), START_MS + 20, out);
    EXPECT_EQ(decoder.deadline(), START_MS + 20 + ESC_TIMEOUT_MS);
    decoder.feed(bytesOf("5A"), START_MS + 45, out);
    EXPECT_EQ(describeAll(out), Texts{"key NUL 141"});
}

TEST(InputDecoderEscape, AByteAfterTheTimeoutFollowsAnEscape) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.feed(bytesOf("\x1b"), START_MS, out);
    // feed() expires the old ESC first, so q meets GROUND. Without that step the pair would decode
    // as Alt+q although 35 ms lie between them.
    decoder.feed(bytesOf("q"), START_MS + ESC_TIMEOUT_MS + 5, out);  // idle() was not called
    EXPECT_EQ(describeAll(out), (Texts{"key 27", "key q"}));
}

TEST(InputDecoderEscape, AByteWithinTheTimeoutMakesAnAltKey) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.feed(bytesOf("\x1b"), START_MS, out);
    decoder.feed(bytesOf("q"), START_MS + ESC_TIMEOUT_MS - 1, out);
    EXPECT_EQ(describeAll(out), Texts{"key NUL 16"});
}

// expire() gives keys for a lone ESC and a bare ESC O, but a CSI with parameters vanishes. The
// late A then starts from GROUND and is a plain letter.
TEST(InputDecoderEscape, AnUnfinishedSequenceIsDroppedAtTheTimeout) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.feed(bytesOf("\x1b[1;5"), START_MS, out);
    decoder.idle(START_MS + ESC_TIMEOUT_MS, out);
    decoder.feed(bytesOf("A"), START_MS + 100, out);
    EXPECT_EQ(describeAll(out), Texts{"key A"});
}

// The low two bits are the button, 4 is Shift and 32 marks motion: 39 is 32 + 4 + 3, a motion with
// Shift held. Codes with 64 or 128 set must be refused before the button bits are read, as 65 & 3
// is 1 and wheel down would pass for a middle press. Two parameters instead of three give no
// report.
TEST(InputDecoderMouse, SgrReports) {
    expectCases({
        {"left press", "\x1b[<0;10;5M", "mouse 0 down at 10,5"},
        {"left release", "\x1b[<0;10;5m", "mouse 0 up at 10,5"},
        {"right press", "\x1b[<2;80;25M", "mouse 2 down at 80,25"},
        {"middle press", "\x1b[<1;3;3M", "mouse 1 down at 3,3"},
        {"motion, no button", "\x1b[<35;3;4M", "mouse moving at 3,4"},
        {"motion, left held", "\x1b[<32;3;4M", "mouse moving at 3,4"},
        {"motion, right held", "\x1b[<34;3;4M", "mouse moving at 3,4"},
        {"motion with Shift held", "\x1b[<39;3;4M", "mouse moving at 3,4"},
        {"left press with Shift held", "\x1b[<4;2;2M", "mouse 0 down at 2,2"},
        {"wide terminal", "\x1b[<0;300;120M", "mouse 0 down at 300,120"},
        {"wheel up", "\x1b[<64;1;1M", ""},
        {"wheel down", "\x1b[<65;1;1M", ""},
        {"extra button", "\x1b[<128;1;1M", ""},
        {"missing coordinate", "\x1b[<0;1M", ""},
    });
}

// rxvt-unicode 9.30 puts the last button pressed into its motion reports, held or not: 32 after a
// left click, 34 after a right one. Captured there: a left click, motion, a right click, motion.
TEST(InputDecoderMouse, RxvtUnicodeMotionCarriesNoButton) {
    // 34 & 3 is 2, the right button, so the motion bit has to win over the button bits. Presses
    // and releases between the motions keep their own button.
    expectCases({
        {"motion after a right click", "\x1b[<34;29;16M", "mouse moving at 29,16"},
        {"left press", "\x1b[<0;29;18M", "mouse 0 down at 29,18"},
        {"left release", "\x1b[<0;29;18m", "mouse 0 up at 29,18"},
        {"motion after the left click", "\x1b[<32;29;19M", "mouse moving at 29,19"},
        {"right press", "\x1b[<2;29;21M", "mouse 2 down at 29,21"},
        {"right release", "\x1b[<2;29;21m", "mouse 2 up at 29,21"},
        {"motion after the right click", "\x1b[<34;29;23M", "mouse moving at 29,23"},
    });
}

// Each byte carries its value plus 32: 42 and 37 are column 10 and row 5. Code 35 - 32 = 3 is a
// release of an unnamed button, while 67 - 32 = 35 has the motion bit, which wins over the
// release. The wheel report is refused only after its three bytes have been taken, so none of them
// leaks out as a key.
TEST(InputDecoderMouse, X10ReportsFromTerminalsWithoutSgr) {
    expectCases({
        {"left press", std::string("\x1b[M") + char(32) + char(42) + char(37),
         "mouse 0 down at 10,5"},
        {"release", std::string("\x1b[M") + char(35) + char(42) + char(37), "mouse 3 up at 10,5"},
        {"motion", std::string("\x1b[M") + char(67) + char(33) + char(33), "mouse moving at 1,1"},
        {"motion, left held", std::string("\x1b[M") + char(64) + char(33) + char(33),
         "mouse moving at 1,1"},
        {"wheel", std::string("\x1b[M") + char(96) + char(33) + char(33), ""},
    });
}

// The question mark and the final u or c tell these replies from keys. Only the first parameter is
// kept, and a missing one counts as 0. In the combined case the first reply must not disturb the
// second.
TEST(InputDecoderReplies, KeyboardProtocolAndDeviceAttributes) {
    expectCases({
        {"kitty flags", "\x1b[?15u", "kitty flags 15"},
        {"kitty flags none", "\x1b[?u", "kitty flags 0"},
        {"xterm attributes", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", "attributes 64"},
        {"VT100 attributes", "\x1b[?1;2c", "attributes 1"},
    });
    // The reply to the query followed at once by the fence, as a terminal answers.
    EXPECT_EQ(decodeAll("\x1b[?0u\x1b[?62;c"), (Texts{"kitty flags 0", "attributes 62"}));
}

// Random bytes and mangled real sequences: the decoder must neither crash nor hold on to more
// than one sequence's bytes, and once the noise stops a plain key must come out as itself.
class InputDecoderNoise : public ::testing::TestWithParam<bool> {};

// Damages one random seed in one of five ways. Both the list and each seed's bytes must be
// non-empty, or the remainders here would divide by zero.
std::string mangled(std::mt19937& rng, const std::vector<KeyCase>& seeds) {
    std::string s = seeds[rng() % seeds.size()].bytes;
    switch (rng() % 5) {
        case 0:
            s[rng() % s.size()] = static_cast<char>(rng());
            break;
        case 1:
            s.insert(s.begin() + static_cast<long>(rng() % s.size()), static_cast<char>(rng()));
            break;
        case 2:
            // Keeps 0 to size - 1 bytes, so the chunk may be empty or stop inside a sequence, and
            // the next chunk then begins in the middle of one.
            s.resize(rng() % s.size());
            break;
        case 3:
            // The first number can be as large as 4294967295, more than a 32-bit int holds, so the
            // parser's handling of oversized numbers is exercised too.
            s += "\x1b[" + std::to_string(rng()) + ";" + std::to_string(rng() % 300) + ":3u";
            break;
        default:
            for (int i = static_cast<int>(rng() % 40); i > 0; --i) s += static_cast<char>(rng());
    }
    return s;
}

TEST_P(InputDecoderNoise, NeverStuckNeverGrowing) {
    // A fixed seed, so that a failure can be repeated. One decoder serves the whole run, which
    // lets leftovers of one chunk meet the next.
    std::mt19937 rng(20240611);
    InputDecoder decoder;
    // With the protocol on, decoded keys also pass through the kept modifiers and may add
    // shift-state events, so the noise is run both ways.
    decoder.setKittyActive(GetParam());
    uint64_t now = START_MS;
    std::size_t total = 0;
    std::vector<InputEvent> out;
    while (total < 200'000) {
        const std::string chunk = mangled(rng, terminalSequences());
        const char* broken = testing::chunkPromiseBroken(decoder, bytesOf(chunk), now);
        ASSERT_EQ(broken, nullptr) << broken << " after " << total << " bytes";
        total += chunk.size();
        // Steps of 0 to 39 ms fall on both sides of the 30 ms timeout, so some unfinished
        // sequences expire and others are continued.
        now += rng() % 40;
        if (rng() % 4 == 0) {
            out.clear();
            decoder.idle(now, out);
        }
    }
    const char* broken = testing::settlePromiseBroken(decoder, now);
    EXPECT_EQ(broken, nullptr) << broken;
}

// Bool() supplies false and true; the lambda puts Legacy or Kitty into the test name in place of
// an index.
INSTANTIATE_TEST_SUITE_P(LegacyAndKitty, InputDecoderNoise, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Kitty" : "Legacy"; });

}  // namespace
}  // namespace quorx::terminal
