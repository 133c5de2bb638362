// Every stored picture decodes cell for cell into its art source, and any picture survives the
// encoder and the decoder unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "encoder/catalogue.h"
#include "fake/fake_machine.h"
#include "screens/images.h"

namespace quorx {
namespace {

using encoder::Cell;
using encoder::Picture;

constexpr uint8_t SENTINEL = 0x01;  // a character no picture leaves by chance

// Decodes an image onto a page filled with the sentinel.
fake::FakeMachine& drawOnSentinel(fake::FakeMachine& machine, ScreenImage image) {
    // A cell the decoder skips keeps character 0x01 on attribute 0x70 and so shows up as a
    // mismatch with the art; on a blank page a skipped blank could pass unnoticed.
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) machine.page().setCell(r, c, SENTINEL, 0x70);
    TextConsole console(machine);
    drawScreenImage(console, image, 0);
    return machine;
}

void expectPageShows(const fake::FakeMachine& machine, const Picture& picture) {
    int mismatches = 0;
    for (int r = 1; r <= picture.height; ++r) {
        // After five mismatches this loop ends at once in every later row, so a badly decoded
        // picture gives five reports and not one for each cell.
        for (int c = 1; c <= picture.width && mismatches < 5; ++c) {
            const Cell shown{static_cast<uint8_t>(machine.text(r, c, 1)[0]),
                             machine.attribute(r, c)};
            if (shown == picture.at(r, c)) continue;
            ++mismatches;
            ADD_FAILURE() << "row " << r << ", column " << c << ": shows " << int(shown.character)
                          << "/" << int(shown.attribute) << ", art has "
                          << int(picture.at(r, c).character) << "/"
                          << int(picture.at(r, c).attribute);
        }
    }
    // Below a shorter picture the sentinels must still stand, which shows that the decoder stops
    // at the last row. Only characters are compared here, not attributes, and a picture of full
    // height leaves nothing to check.
    for (int r = picture.height + 1; r <= SCREEN_ROWS; ++r)
        EXPECT_EQ(machine.text(r, 1, SCREEN_COLUMNS), std::string(SCREEN_COLUMNS, SENTINEL))
            << "row " << r << " lies below the picture";
}

// The tests use one index for both tables, so the two must also be in the same order; this checks
// only that their lengths agree.
static_assert(std::size(STORED_IMAGES) == encoder::STORED_PICTURES.size(),
              "one image constant for every picture of the encoder's catalogue");

class StoredPictures : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StoredPictures, DecodeIntoTheirArtCellForCell) {
    const encoder::StoredPicture& stored = encoder::STORED_PICTURES[GetParam()];
    const ScreenImage image = *STORED_IMAGES[GetParam()];
    const auto title = encoder::loadTitle(QUORX_ART_DIRECTORY);
    const Picture picture = encoder::loadPicture(QUORX_ART_DIRECTORY, stored, title);
    EXPECT_EQ(imageWidth(image), 80);
    EXPECT_EQ(imageHeight(image), stored.height);
    EXPECT_GT(imageLength(image), 0) << stored.file;
    fake::FakeMachine machine;
    expectPageShows(drawOnSentinel(machine, image), picture);
}

INSTANTIATE_TEST_SUITE_P(Art, StoredPictures,
                         ::testing::Range<std::size_t>(0, std::size(STORED_IMAGES)),
                         [](const auto& info) {
                             return std::string(encoder::STORED_PICTURES[info.param].file);
                         });

// The codes of a stream as the decoder reads them, operands skipped.
std::vector<uint8_t> codesOf(ScreenImage image) {
    std::vector<uint8_t> codes;
    for (std::size_t i = 0; i < imageLength(image); ++i) {
        const uint8_t code = image[i];
        codes.push_back(code);
        // An operand can have the value of a code, so it must be stepped over: the bytes 0x1A 0x18
        // 0x41 give the single code 0x1A and no row end.
        if (code == 0x19) i += 1;  // blanks: the count
        if (code == 0x1A) i += 2;  // a run: the count and the character
    }
    return codes;
}

TEST_P(StoredPictures, KeepTheStorageRules) {
    const encoder::StoredPicture& stored = encoder::STORED_PICTURES[GetParam()];
    const ScreenImage image = *STORED_IMAGES[GetParam()];
    const auto codes = codesOf(image);
    const auto count = [&](uint8_t code) { return std::count(codes.begin(), codes.end(), code); };
    EXPECT_EQ(count(0x18), imageHeight(image)) << "one row end for every row";
    for (uint8_t unused = 0x1C; unused <= 0x1F; ++unused)
        EXPECT_EQ(count(unused), 0) << "code " << int(unused);
    const Picture picture =
        encoder::loadPicture(QUORX_ART_DIRECTORY, stored, encoder::loadTitle(QUORX_ART_DIRECTORY));
    const bool blinks = std::any_of(picture.cells.begin(), picture.cells.end(),
                                    [](const Cell& c) { return (c.attribute & 0x80) != 0; });
    // The comparison works both ways: a blink code in a picture without blinking cells fails, and
    // so does a blinking picture without the code.
    EXPECT_EQ(count(0x1B) > 0, blinks) << "blink codes only in a picture that blinks";
}

// Pictures of random cells, with runs of every kind, low characters and blinking.
Picture randomPicture(std::mt19937& random) {
    Picture p;
    p.width = 80;
    p.height = 1 + static_cast<int>(random() % 25);
    Cell cell;
    while (p.cells.size() < static_cast<std::size_t>(p.width * p.height)) {
        // About two runs in three keep the attribute of the run before, so the character often
        // changes while the colours do not.
        if (random() % 3 == 0) cell.attribute = static_cast<uint8_t>(random());
        // Kind 0 gives blanks, kind 1 a character below 0x20, where the stream's own codes lie,
        // and kinds 2 and 3 any byte at all.
        const uint32_t kind = random() % 4;
        cell.character = kind == 0   ? ' '
                         : kind == 1 ? static_cast<uint8_t>(random() % 0x20)
                                     : static_cast<uint8_t>(random());
        // A run has 1 to 3 cells or 1 to 90, so a long one can go on past the end of an 80-column
        // row.
        const auto run = 1 + random() % (random() % 2 ? 3 : 90);
        for (uint32_t i = 0; i < run; ++i) p.cells.push_back(cell);
    }
    // The last run may overshoot: 70 cells of a one-row picture plus a run of 30 make 100, cut
    // back here to 80.
    p.cells.resize(static_cast<std::size_t>(p.width * p.height));
    return p;
}

TEST(EncoderAndDecoder, RandomPicturesSurviveUnchanged) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const Picture picture = randomPicture(random);
        const encoder::Bytes record = encoder::encodeRecord(picture);
        fake::FakeMachine machine;
        expectPageShows(drawOnSentinel(machine, record.data() + 6), picture);
        // The page check reports cells but does not know the round; stopping here adds its number
        // and ends the test at the first bad picture.
        if (HasFailure()) FAIL() << "round " << round;
    }
}

}  // namespace
}  // namespace quorx
