/*
 * Checks the picture decoder by building records in memory, drawing them on a fake machine and
 * reading back characters, attributes and the number of status port reads. The DrawScreenImage
 * fixture holds the machine, a console bound to it and the current record; the parameterised
 * suites derive from it and add tables of cases. The status port tests replace the machine with
 * one that answers from a script. Two randomised tests at the end hand generated and altered
 * streams to the shared promise checks.
 */
#include "screens/screen_image.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "fake/fake_machine.h"
#include "screens/images.h"
#include "support/screen_image_checks.h"

namespace quorx {
namespace {

using Bytes = std::vector<uint8_t>;

// A record of its own on the heap, exactly as long as its header says, so that a read past
// the end shows under the address sanitizer.
Bytes record(const Bytes& stream, std::size_t extra = 0) {
    // The length word is low byte first, so a stream of 300 bytes gets 0x2C, 0x01. Width and
    // height are fixed, as drawing reads just the length.
    Bytes r = {80,
               0,
               25,
               0,
               static_cast<uint8_t>(stream.size() & 0xFF),
               static_cast<uint8_t>(stream.size() >> 8)};
    r.insert(r.end(), stream.begin(), stream.end());
    // The extra bytes are not counted in the length word, so a decoder that ran past the end would
    // show up as 'Z' characters.
    r.resize(r.size() + extra, 'Z');
    return r;
}

constexpr uint16_t at(int row, int column) {
    return static_cast<uint16_t>(TextPage::offsetOf(row, column));
}

class DrawScreenImage : public ::testing::Test {
  protected:
    // Six bytes of header come first, so data() + 6 is the stream start that a ScreenImage must
    // point to.
    void draw(const Bytes& stream, uint16_t destination = 0) {
        image_ = record(stream);
        drawScreenImage(console, image_.data() + 6, destination);
    }
    // Rows and columns count from 1. A page of dots lets a test tell an untouched cell from a
    // blank that was drawn.
    void fillPage(uint8_t character, uint8_t attribute) {
        for (int r = 1; r <= SCREEN_ROWS; ++r)
            for (int c = 1; c <= SCREEN_COLUMNS; ++c)
                machine.page().setCell(r, c, character, attribute);
    }

    // Must stay before console, which is built from it: members are initialised in the order they
    // are declared.
    fake::FakeMachine machine;
    TextConsole console{machine};
    Bytes image_;
};

// The page starts as 0x1F, so the 0x00 found afterwards must come from the decoder's starting
// attribute and not from the old cell.
TEST_F(DrawScreenImage, CharacterBeforeAnyColourIsBlackOnBlack) {
    fillPage('.', 0x1F);
    draw({'A'});
    EXPECT_EQ(machine.text(1, 1, 2), "A.");
    EXPECT_EQ(machine.attribute(1, 1), 0x00);
}

struct AttributeCase {
    const char* name;
    Bytes stream;
    uint8_t attribute;
};

class AttributeCodes : public DrawScreenImage,
                       public ::testing::WithParamInterface<AttributeCase> {};

// The added 'A' must land in the first cell, which also proves that the codes before it take up no
// cell.
TEST_P(AttributeCodes, SetTheAttributeOfTheNextCell) {
    Bytes stream = GetParam().stream;
    stream.push_back('A');
    draw(stream);
    EXPECT_EQ(machine.text(1, 1, 1), "A");
    EXPECT_EQ(machine.attribute(1, 1), GetParam().attribute);
}

// The background codes replace bits 4 to 6 alone. In the case with all three parts, 0x0E sets the
// foreground, 0x1B makes it 0x8E, and 0x13 puts 3 into the background bits, giving 0xBE.
INSTANTIATE_TEST_SUITE_P(
    Stream, AttributeCodes,
    ::testing::Values(AttributeCase{"Foreground", {0x0E}, 0x0E},
                      AttributeCase{"ForegroundReplacesForeground", {0x0E, 0x03}, 0x03},
                      AttributeCase{"BackgroundKeepsForeground", {0x0C, 0x15}, 0x5C},
                      AttributeCase{"ForegroundKeepsBackground", {0x0C, 0x15, 0x03}, 0x53},
                      AttributeCase{"BlinkTwiceIsNoBlink", {0x0A, 0x1B, 0x1B}, 0x0A},
                      AttributeCase{"ForegroundKeepsBlink", {0x1B, 0x0E}, 0x8E},
                      AttributeCase{"BackgroundKeepsBlinkAndForeground", {0x0E, 0x1B, 0x13}, 0xBE},
                      AttributeCase{
                          "CodesFrom1CTo1FDoNothing", {0x0E, 0x1C, 0x1D, 0x1E, 0x1F}, 0x0E}),
    [](const auto& info) { return info.param.name; });

// Count byte 255 means 256 cells: three full rows of 80 and 16 more, so the last one is row 4,
// column 16 and column 17 keeps its dot.
TEST_F(DrawScreenImage, BlankRunOf256Cells) {
    fillPage('.', 0x00);
    draw({0x07, 0x19, 255});
    EXPECT_EQ(machine.text(1, 1, 256), std::string(256, ' '));
    EXPECT_EQ(machine.attribute(4, 16), 0x07);
    EXPECT_EQ(machine.text(4, 17, 1), ".");
}

TEST_F(DrawScreenImage, RunWithNZeroWritesOneCell) {
    fillPage('.', 0x00);
    draw({0x1A, 0, 'x'});
    EXPECT_EQ(machine.text(1, 1, 2), "x.");
}

// The character operand of a run is stored as it is. Standing alone, 0x18 would start a new row
// and 0x19 a blank run; here they give one up arrow and two down arrows.
TEST_F(DrawScreenImage, RunOfLowCharactersWritesTheirGlyphs) {
    draw({0x1A, 0, 0x18, 0x1A, 1, 0x19, 'a'});
    EXPECT_EQ(machine.glyphs(1, 1, 4), "↑↓↓a");
}

TEST_F(DrawScreenImage, ShortRowLeavesTheRestOfTheScreenRow) {
    fillPage('.', 0x00);
    draw({'A', 'B', 0x18, 'C'});
    EXPECT_EQ(machine.text(1, 1, 4), "AB..");
    EXPECT_EQ(machine.text(1, 80, 1), ".");
    EXPECT_EQ(machine.text(2, 1, 2), "C.");
}

// After the run has spilled into row 6, the next-row code still counts from the start in row 5, so
// 'b' lands in row 6, column 11, not in row 7 and not behind the spilled cells.
TEST_F(DrawScreenImage, RowsStartInTheDestinationColumnAndWrapPastColumn80) {
    fillPage('.', 0x00);
    // 72 cells from column 11: 70 to the end of row 5, then 2 at the start of row 6.
    draw({0x1A, 71, 'a', 0x18, 'b'}, at(5, 11));
    EXPECT_EQ(machine.text(5, 10, 1), ".");
    EXPECT_EQ(machine.text(5, 11, 70), std::string(70, 'a'));
    EXPECT_EQ(machine.text(6, 1, 3), "aa.");
    EXPECT_EQ(machine.text(6, 10, 3), ".b.");
}

// From row 25, column 79 two cells are left on the page, so 254 of the 256 fall past it, as does
// the 'q' two rows further down.
TEST_F(DrawScreenImage, CellsPastThePageAreNotWritten) {
    fillPage('.', 0x00);
    draw({0x1A, 255, 'z', 0x18, 0x18, 'q'}, at(25, 79));
    EXPECT_EQ(machine.text(25, 78, 3), ".zz");
    // Nothing came round to the top of the page.
    EXPECT_EQ(machine.text(1, 1, 80), std::string(80, '.'));
}

// No status port read means that not even one cell was begun, since in colour modes the wait comes
// before the store.
TEST_F(DrawScreenImage, LengthZeroDrawsNothing) {
    fillPage('.', 0x00);
    image_ = record({}, 4);  // bytes after the header that must not be read as a stream
    const uint64_t before = machine.page().version();
    drawScreenImage(console, image_.data() + 6, 0);
    EXPECT_EQ(machine.page().version(), before);
    EXPECT_EQ(machine.crtStatusReads(), 0);
}

struct TruncatedCase {
    const char* name;
    Bytes stream;
    std::string row1;
};

class OperandsPastTheEnd : public DrawScreenImage,
                           public ::testing::WithParamInterface<TruncatedCase> {};

// Shows why the bounds check matters: with three 'Z' bytes behind it, the stream 'A', 0x1A, 3
// would draw "AZZZZ" if the missing character were taken from the padding. What was drawn before
// the cut code stays.
TEST_P(OperandsPastTheEnd, EndTheDrawing) {
    fillPage('.', 0x00);
    image_ = record(GetParam().stream, 3);  // the padding would draw if it were read
    drawScreenImage(console, image_.data() + 6, 0);
    EXPECT_EQ(machine.text(1, 1, 5), GetParam().row1);
}

INSTANTIATE_TEST_SUITE_P(
    Stream, OperandsPastTheEnd,
    ::testing::Values(TruncatedCase{"BlankRunWithoutCount", {'A', 0x19}, "A...."},
                      TruncatedCase{"RunWithoutCount", {'A', 0x1A}, "A...."},
                      TruncatedCase{"RunWithoutCharacter", {'A', 0x1A, 3}, "A...."},
                      TruncatedCase{"PlainEnd", {'A', 'B'}, "AB..."}),
    [](const auto& info) { return info.param.name; });

// The stream sets its own colours and fills 201 cells, none of which may reach the console's
// state. The text printed afterwards gets 0x2E, background 2 and foreground 14, as set before the
// drawing.
TEST_F(DrawScreenImage, KeepsTheConsoleCursorAndColours) {
    console.setCursor(12, 30);
    console.setColor(14, 2);
    draw({0x0F, 0x11, 0x19, 200, 0x18, 'X'});
    EXPECT_EQ(console.cursorRow(), 12);
    EXPECT_EQ(console.cursorColumn(), 30);
    EXPECT_EQ(console.foreground(), 14);
    EXPECT_EQ(console.background(), 2);
    console.printText("hi");
    EXPECT_EQ(machine.text(12, 30, 2), "hi");
    EXPECT_EQ(machine.attribute(12, 30), 0x2E);
}

class RefusedModes : public DrawScreenImage, public ::testing::WithParamInterface<int> {};

// The message has 22 characters, so from column 5 it ends at column 26, with four dots on either
// side in the 30 cells compared. The closing "\r\n" puts the cursor at row 4, column 1, and the
// cells keep their attribute 0x1E.
TEST_P(RefusedModes, PrintTheMessageAndKeepTheScreen) {
    fillPage('.', 0x1E);
    machine.setVideoMode(GetParam());
    console.setCursor(3, 5);
    draw({0x0F, 0x1A, 100, 'x'});
    EXPECT_EQ(machine.text(3, 1, 30), "....Unsupported Video Mode....");
    EXPECT_EQ(machine.text(4, 1, 3), "...");
    EXPECT_EQ(machine.attribute(3, 5), 0x1E);
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(VideoMode, RefusedModes, ::testing::Values(0, 1, 4, 6, 13, 19),
                         [](const auto& info) { return std::to_string(info.param); });

// Each mode gets a fresh machine, so cells drawn in mode 2 cannot make mode 3 pass.
TEST_F(DrawScreenImage, ColourModesDrawIntoColourMemory) {
    for (int mode : {2, 3}) {
        fake::FakeMachine m;
        TextConsole c{m};
        m.setVideoMode(mode);
        const Bytes image = record({0x0B, 'O', 'K'});
        drawScreenImage(c, image.data() + 6, 0);
        EXPECT_EQ(m.text(1, 1, 2), "OK") << "mode " << mode;
        EXPECT_EQ(m.attribute(1, 2), 0x0B) << "mode " << mode;
    }
}

// The attribute builds up as 0x0B, then 0x4B with background 4, then 0xCB with blink. The first
// colour cell must still hold the zero character, which shows that the drawing went to one memory
// alone.
TEST_F(DrawScreenImage, Mode7DrawsTheSameBytesIntoMonochromeMemoryWithoutWaiting) {
    machine.setVideoMode(7);
    draw({0x0B, 0x14, 0x1B, 'O', 0x1A, 2, 'k'});
    const TextPage& mono = machine.monochromeMemory();
    EXPECT_EQ(mono.text(1, 1, 4), "Okkk");
    EXPECT_EQ(mono.attribute(1, 4), 0xCB);
    EXPECT_EQ(machine.text(1, 1, 1), std::string(1, '\0'));
    EXPECT_EQ(machine.crtStatusReads(), 0);
}

// A status port that answers from a script and notes, at every read, whether the first cell
// has been stored yet.
class ScriptedPort : public fake::FakeMachine {
  public:
    std::deque<uint8_t> answers;
    std::vector<bool> storedAtRead;
    uint8_t readCrtStatus() override {
        storedAtRead.push_back(page().character(1, 1) == 'A');
        // Once the script is used up the port reads as free, so both wait loops can end.
        if (answers.empty()) return 0;
        const uint8_t a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Three reads for the first loop and four for the second make seven. The eighth answer must be
// left over, which shows that the port is not read again after the store.
TEST(StatusPortWait, WaitsWhileBusyThenWhileBusyOrRetraceBeforeEachCell) {
    ScriptedPort machine;
    TextConsole console{machine};
    // First loop: busy, busy, free. Second loop: retrace, both, busy, free. Then the cell.
    machine.answers = {0x01, 0x01, 0x00, 0x08, 0x09, 0x01, 0x00, 0x08};
    const Bytes image = record({'A'});
    drawScreenImage(console, image.data() + 6, 0);
    ASSERT_EQ(machine.storedAtRead.size(), 7u);
    for (bool stored : machine.storedAtRead) EXPECT_FALSE(stored);
    EXPECT_EQ(machine.text(1, 1, 1), "A");
    EXPECT_EQ(machine.answers.size(), 1u);
}

// One 'A', four blanks and two 'x' make the seven cells. The colour code and the next-row code
// store nothing and so must not read the port.
TEST(StatusPortWait, RepeatsForEveryCellOfARun) {
    ScriptedPort machine;
    TextConsole console{machine};
    const Bytes image = record({0x07, 'A', 0x19, 3, 0x1A, 1, 'x', 0x18});
    drawScreenImage(console, image.data() + 6, 0);
    // Seven cells, two reads each on a port that is never busy.
    EXPECT_EQ(machine.storedAtRead.size(), 14u);
}

// Random streams, most bytes among the codes, at random destinations in every video mode: the
// decoder keeps every promise of screen_image_checks.h.
TEST(DecoderFuzz, RandomStreamsKeepTheDecodersPromises) {
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 1000; ++round) {
        Bytes stream(random() % 300);
        for (auto& b : stream) {
            const uint32_t pick = random() % 4;
            // One byte in four is forced into 0x18 to 0x1B, the codes that move, repeat or blink,
            // which an even spread would seldom hit.
            b = static_cast<uint8_t>(pick == 0 ? 0x18 + random() % 4 : random() % 256);
        }
        // 80 by 25 cells of two bytes take 4000 bytes, so some drawings start past the page, and
        // some at odd offsets.
        const auto destination = static_cast<uint16_t>(random() % 5000);
        for (int mode : testing::DECODER_VIDEO_MODES)
            ASSERT_EQ(testing::decoderPromiseBroken(stream, mode, destination), "")
                << "round " << round << ", mode " << mode;
    }
}

// The stored pictures with a few bytes changed and cut at random lengths, likewise.
TEST(DecoderFuzz, MutatedStoredPicturesKeepTheDecodersPromises) {
    std::mt19937 random(99);
    for (const ScreenImage* stored : STORED_IMAGES) {
        const ScreenImage image = *stored;
        const Bytes original(image, image + imageLength(image));
        for (int round = 0; round < 30; ++round) {
            Bytes stream = original;
            // An empty picture skips the changes, because a remainder by size zero is undefined,
            // and is checked as an empty stream.
            if (!stream.empty()) {
                // Changes one to eight positions, which may coincide. The cut comes afterwards and
                // leaves anything from no bytes to the full length, so it can remove changed bytes
                // or split a code from its operands.
                for (int flips = 1 + random() % 8; flips > 0; --flips)
                    stream[random() % stream.size()] = static_cast<uint8_t>(random());
                stream.resize(random() % (stream.size() + 1));
            }
            const auto destination = static_cast<uint16_t>(random() % 4000);
            for (int mode : testing::DECODER_VIDEO_MODES)
                ASSERT_EQ(testing::decoderPromiseBroken(stream, mode, destination), "")
                    << "round " << round << ", mode " << mode;
        }
    }
}

}  // namespace
}  // namespace quorx
