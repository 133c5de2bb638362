/*
 * Checks the parser against one small valid source: first its cells and title place, then the same
 * text with CR LF line ends, then copies with one fault each, which must be refused with the
 * expected words or line in the message.
 */
#include "encoder/picture.h"

#include <gtest/gtest.h>

namespace quorx::encoder {
namespace {

const std::string SMALL =
    "# a small picture\n"
    "size 3 2\n"
    "title 1 2\n"
    "chars\n"
    "a█ \n"
    "·°↑\n"
    "\n"
    "fg\n"
    "0aF\n"
    "7e1\n"
    "bg\n"
    "017\n"
    "000\n";

TEST(ParsePicture, ReadsEveryLayer) {
    const Picture p = parsePicture(SMALL + "blink\n.*.\n..*\n", "small");
    ASSERT_EQ(p.width, 3);
    ASSERT_EQ(p.height, 2);
    EXPECT_EQ(p.at(1, 1), (Cell{'a', 0x00}));
    // Foreground A, background 1 and a blink mark: 0x0A | 0x10 | 0x80 = 0x9A.
    EXPECT_EQ(p.at(1, 2), (Cell{0xDB, 0x9A}));
    EXPECT_EQ(p.at(1, 3), (Cell{' ', 0x7F}));
    EXPECT_EQ(p.at(2, 1), (Cell{0xFA, 0x07}));
    EXPECT_EQ(p.at(2, 2), (Cell{0xF8, 0x0E}));
    EXPECT_EQ(p.at(2, 3), (Cell{0x18, 0x81}));
    ASSERT_EQ(p.titles.size(), 1u);
    EXPECT_EQ(p.titles[0].row, 1);
    EXPECT_EQ(p.titles[0].column, 2);
}

TEST(ParsePicture, BlinkIsOptionalAndLineEndsMayBeCrLf) {
    std::string crlf;
    for (char c : SMALL) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Picture p = parsePicture(crlf, "small");
    EXPECT_EQ(p.at(1, 3), (Cell{' ', 0x7F}));
    // The cell that is 0x81 with the blink section above is 0x01 without it.
    EXPECT_EQ(p.at(2, 3), (Cell{0x18, 0x01}));
}

struct BrokenCase {
    const char* name;
    std::string from;
    std::string to;
    const char* where;  // source:line in the message
};

class BrokenPicture : public ::testing::TestWithParam<BrokenCase> {};

// Each case replaces the first match of its text in SMALL; the ASSERT stops a case whose text is
// no longer there, which would otherwise test the unbroken source.
TEST_P(BrokenPicture, IsRefusedWithItsLine) {
    std::string text = SMALL;
    const auto at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, GetParam().from.size(), GetParam().to);
    try {
        parsePicture(text, "small");
        FAIL() << "accepted";
    } catch (const EncodeError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().where), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenPicture,
    ::testing::Values(BrokenCase{"NoSize", "size 3 2\n", "", "small:"},
                      BrokenCase{"SizeTooWide", "size 3 2", "size 81 2", "small:2:"},
                      BrokenCase{"UnknownDirective", "title 1 2", "frame 1 2", "small:3:"},
                      BrokenCase{"ShortRow", "a█ \n", "a█\n", "small:5:"},
                      BrokenCase{"LongRow", "·°↑\n", "·°↑x\n", "small:6:"},
                      BrokenCase{"GlyphOutsideCodePage", "a█ \n", "a€ \n", "small:5:"},
                      BrokenCase{"BadForeground", "0aF\n", "0aG\n", "small:9:"},
                      BrokenCase{"BackgroundAbove7", "017\n", "018\n", "small:12:"},
                      BrokenCase{"MissingBackground", "bg\n017\n000\n", "", "no bg section"},
                      BrokenCase{"SectionEndsEarly", "017\n000\n", "017\n", "small:"},
                      BrokenCase{"SecondSection", "bg\n", "fg\n", "second fg"}),
    [](const auto& info) { return info.param.name; });

// Has its own test because SMALL has no blink section to break.
TEST(ParsePicture, BadBlinkMarkIsRefused) {
    EXPECT_THROW(parsePicture(SMALL + "blink\n.x.\n...\n", "small"), EncodeError);
}

}  // namespace
}  // namespace quorx::encoder
