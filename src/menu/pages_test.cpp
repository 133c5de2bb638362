/*
 * Drives the two viewers and the two page drawers against a fake machine and checks the pictures
 * left on its text page. A test queues keys, hands a viewer to run, and then reads the two lists
 * that the key hook filled. The hook fires as a key is delivered, before the viewer acts on it, so
 * an entry shows the page which that key found, and its effect appears in the next entry. Scripts
 * therefore end in Escape, whose entry records the result of the last move. Whole pictures are
 * compared with the same picture drawn alone on a second machine.
 */
#include "menu/pages.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "fake/fake_machine.h"
#include "screens/images.h"

namespace quorx {
namespace {

// The fake's status port is never busy, so every cell of a draw reads it exactly twice, and
// every page writes all 2000 cells: the reads count the pictures drawn.
constexpr int READS_PER_DRAW = 2 * SCREEN_ROWS * SCREEN_COLUMNS;

// These stand above the case tables because objects at namespace scope in one file are set up in
// the order of their definition, and PAGING_CASES copies their values.
const KeyCode ESCAPE = charKey(KEY_ESCAPE);
const KeyCode DOWN = extendedKey(SCAN_DOWN);
const KeyCode PGDN = extendedKey(SCAN_PGDN);
const KeyCode UP = extendedKey(SCAN_UP);
const KeyCode PGUP = extendedKey(SCAN_PGUP);

using Viewer = void (*)(Program&);

// The machine is declared before the program because the program is built on it; members are
// constructed in this order and destroyed in reverse.
struct PagesTest : ::testing::Test {
    fake::FakeMachine machine;
    Program program{machine};
    // The footer's page number and the pictures drawn so far, as they stood at each key.
    std::vector<std::string> footers;
    // Runs in step with footers: the same index in both lists belongs to the same key.
    std::vector<int> drawsAtKeys;

    void SetUp() override {
        // Fake time, not real time: a viewer that waits for a key that never comes ends in
        // ScriptTimeout, which run turns into a failure.
        machine.setTimeLimit(fake::seconds(30));
        // The hook may hold this because the machine that stores it is a member of the same
        // fixture.
        machine.setKeyHook([this](fake::FakeMachine&, const KeyCode&) {
            footers.push_back(footer());
            drawsAtKeys.push_back(draws());
        });
    }
    // Row 25, from column 3, for 11 characters: exactly the length of "Page 1 of 2". A page number
    // of two digits would not fit.
    std::string footer() const { return machine.text(25, 3, 11); }
    // Counts the draws since the machine was made, so tests compare differences or start from a
    // fresh fixture. With 4000 reads to a picture, 8000 reads give 2; a picture broken off halfway
    // would be rounded away.
    int draws() const { return machine.crtStatusReads() / READS_PER_DRAW; }
    void type(const std::vector<KeyCode>& keys) {
        for (const KeyCode& k : keys) machine.typeKey(k);
    }
    // Runs a viewer; fails the test if it is still running when the script has run out.
    void run(Viewer viewer) {
        try {
            viewer(program);
        } catch (const fake::ScriptTimeout&) {
            // FAIL returns from run only. The calling test goes on to its own checks, which may
            // then report further failures.
            FAIL() << "the viewer did not return";
        }
    }
};

// --- drawing one page --------------------------------------------------------------------

TEST_F(PagesTest, EachPageNumberDrawsItsOwnPicture) {
    for (int16_t page = 1; page <= INSTRUCTION_PAGES; ++page) {
        drawInstructionsPage(program, page);
        EXPECT_EQ(footer(), "Page " + std::to_string(page) + " of 2");
    }
    for (int16_t page = 1; page <= INFORMATION_PAGES; ++page) {
        drawInformationPage(program, page);
        EXPECT_EQ(footer(), "Page " + std::to_string(page) + " of 6");
    }
}

// The machine is fresh, so a page version and a read count that are still zero prove that neither
// loop touched the screen. 3 and 7 lie one past the last page of each table, 0 lies one before the
// first, and 32767 is the largest int16_t.
TEST_F(PagesTest, NumbersOutsideTheTableDrawNothing) {
    for (int16_t page : {0, -1, 3, 7}) drawInstructionsPage(program, page);
    for (int16_t page : {0, -1, 7, 32767}) drawInformationPage(program, page);
    EXPECT_EQ(machine.page().version(), 0u);
    EXPECT_EQ(machine.crtStatusReads(), 0);
}

// --- page 6 of each front end ------------------------------------------------------------

// The whole text page (characters and attributes) that a stored picture draws on its own.
std::array<uint8_t, PAGE_BYTES> pictureAlone(ScreenImage image) {
    // A machine of its own keeps the expected bytes free of whatever the tested machine drew
    // before. The comparison works in both directions because a picture writes all the cells of
    // the page, leaving nothing of the previous one.
    fake::FakeMachine alone;
    TextConsole console(alone);
    drawScreenImage(console, image, 0);
    return alone.page().bytes();
}

struct FrontEndCase {
    const char* name;
    FrontEnd frontEnd;
    ScreenImage pageSix;
};

// GoogleTest finds this by argument type and prints the case name in failure messages; without it
// the struct would be dumped as raw bytes.
void PrintTo(const FrontEndCase& c, std::ostream* os) {
    *os << c.name;
}

struct FrontEndPages : PagesTest, ::testing::WithParamInterface<FrontEndCase> {};

TEST_P(FrontEndPages, PageSixIsTheFrontEndsOwnAndTheOthersAreShared) {
    const FrontEndCase& c = GetParam();
    program.frontEnd = c.frontEnd;
    const ScreenImage shared[] = {IMAGE_INFO_1, IMAGE_INFO_2, IMAGE_INFO_3, IMAGE_INFO_4,
                                  IMAGE_INFO_5};
    // Picture n of the array belongs to page n + 1, hence shared[page - 1]. The array stops at 5,
    // as page 6 is the one that differs.
    for (int16_t page = 1; page <= 5; ++page) {
        drawInformationPage(program, page);
        EXPECT_EQ(machine.page().bytes(), pictureAlone(shared[page - 1])) << "page " << page;
    }
    drawInformationPage(program, 6);
    EXPECT_EQ(machine.page().bytes(), pictureAlone(c.pageSix));
}

// Reaches page 6 through the keys instead of calling the drawer, which shows that the viewer hands
// the program's front end on to the page table. Five PgDn lead from page 1 to page 6, and Escape
// leaves it on the screen.
TEST_P(FrontEndPages, TheViewerPagesOnToThePageSixOfTheFrontEnd) {
    const FrontEndCase& c = GetParam();
    program.frontEnd = c.frontEnd;
    type({PGDN, PGDN, PGDN, PGDN, PGDN, ESCAPE});
    run(showInformationPages);
    EXPECT_EQ(footer(), "Page 6 of 6");
    EXPECT_EQ(machine.page().bytes(), pictureAlone(c.pageSix));
}

const FrontEndCase FRONT_END_CASES[] = {
    {"Terminal", FrontEnd::TERMINAL, IMAGE_INFO_6},
    {"Window", FrontEnd::WINDOW, IMAGE_INFO_6_WINDOW},
    {"Page", FrontEnd::PAGE, IMAGE_INFO_6_PAGE},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Information, FrontEndPages, ::testing::ValuesIn(FRONT_END_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Program is built from the machine alone here and frontEnd is left untouched, so this pins down
// the default that callers get when they set nothing.
TEST_F(PagesTest, AProgramBuiltWithoutAFrontEndShowsTheTerminalsPageSix) {
    drawInformationPage(program, 6);
    EXPECT_EQ(machine.page().bytes(), pictureAlone(IMAGE_INFO_6));
}

// --- the paging keys ---------------------------------------------------------------------

// Pressing `key` on page `from` of a viewer: the page it shows after, and whether it drew.
struct KeyCase {
    const char* name;
    // The viewer under test; pages must be its page count, since the expected footer text is put
    // together from it.
    Viewer viewer;
    int pages;
    // Counted from 1. The test reaches it by pressing PgDn from - 1 times, so it must not exceed
    // pages.
    int from;
    KeyCode key;
    int to;
    // Tells a redraw from an ignored key where the page number stays the same, as at either end.
    bool draws;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

struct PagingKeys : PagesTest, ::testing::WithParamInterface<KeyCase> {};

TEST_P(PagingKeys, MoveClampAndRedrawOrAreIgnored) {
    const KeyCase& c = GetParam();
    // With from = 3 and PgDn as the key, two PgDn are queued, the tested key follows after half a
    // second and Escape after a full second. The footers then read page 1, 2, 3 and 4: entry from
    // - 1 is what the tested key found, and the last entry is what it left.
    for (int i = 1; i < c.from; ++i) type({PGDN});
    machine.typeKeyAt(machine.now() + fake::seconds(0.5), c.key);
    machine.typeKeyAt(machine.now() + fake::seconds(1), ESCAPE);
    run(c.viewer);
    // One entry for each opening key, one for the tested key and one for Escape. It is an ASSERT
    // because the indexing below would run past the lists if a key had gone missing.
    ASSERT_EQ(footers.size(), static_cast<std::size_t>(c.from + 1));
    EXPECT_EQ(footers[c.from - 1],
              "Page " + std::to_string(c.from) + " of " + std::to_string(c.pages));
    EXPECT_EQ(footers.back(), "Page " + std::to_string(c.to) + " of " + std::to_string(c.pages));
    // PgDn on page 2 of 2 finds two draws and leaves three, a difference of 1 although the footer
    // has not changed. An ignored key leaves the difference at 0.
    EXPECT_EQ(drawsAtKeys.back() - drawsAtKeys[c.from - 1], c.draws ? 1 : 0);
}

// Columns: name, viewer, page count, page before, key, page after, and whether it draws. A new
// paging key needs a case in the middle and one at the end where it clamps.
const KeyCase PAGING_CASES[] = {
    {"PgDnGoesOn", showInstructions, 2, 1, PGDN, 2, true},
    {"DownGoesOn", showInstructions, 2, 1, DOWN, 2, true},
    {"PgUpGoesBack", showInstructions, 2, 2, PGUP, 1, true},
    {"UpGoesBack", showInstructions, 2, 2, UP, 1, true},
    {"PgDnOnTheLastPageRedrawsIt", showInstructions, 2, 2, PGDN, 2, true},
    {"DownOnTheLastPageRedrawsIt", showInstructions, 2, 2, DOWN, 2, true},
    {"PgUpOnTheFirstPageRedrawsIt", showInstructions, 2, 1, PGUP, 1, true},
    {"UpOnTheFirstPageRedrawsIt", showInstructions, 2, 1, UP, 1, true},
    {"InfoPgDnGoesOn", showInformationPages, 6, 3, PGDN, 4, true},
    {"InfoDownGoesOn", showInformationPages, 6, 5, DOWN, 6, true},
    {"InfoUpGoesBack", showInformationPages, 6, 4, UP, 3, true},
    {"InfoPgUpGoesBack", showInformationPages, 6, 2, PGUP, 1, true},
    {"InfoPgDnOnTheLastPageRedrawsIt", showInformationPages, 6, 6, PGDN, 6, true},
    {"InfoDownOnTheLastPageRedrawsIt", showInformationPages, 6, 6, DOWN, 6, true},
    {"InfoPgUpOnTheFirstPageRedrawsIt", showInformationPages, 6, 1, PGUP, 1, true},
    {"InfoUpOnTheFirstPageRedrawsIt", showInformationPages, 6, 1, UP, 1, true},
    // Everything else does nothing, on a middle page so that either direction would show.
    {"Left", showInformationPages, 6, 3, extendedKey(SCAN_LEFT), 3, false},
    {"Right", showInformationPages, 6, 3, extendedKey(SCAN_RIGHT), 3, false},
    {"Home", showInformationPages, 6, 3, extendedKey(SCAN_HOME), 3, false},
    {"End", showInformationPages, 6, 3, extendedKey(SCAN_END), 3, false},
    {"Ins", showInformationPages, 6, 3, extendedKey(SCAN_INS), 3, false},
    {"Del", showInformationPages, 6, 3, extendedKey(SCAN_DEL), 3, false},
    {"F1", showInformationPages, 6, 3, extendedKey(SCAN_F1), 3, false},
    {"F10", showInformationPages, 6, 3, extendedKey(SCAN_F10), 3, false},
    {"CtrlPgDn", showInformationPages, 6, 3, extendedKey(118), 3, false},
    {"Enter", showInformationPages, 6, 3, charKey(KEY_ENTER), 3, false},
    {"Space", showInformationPages, 6, 3, charKey(KEY_SPACE), 3, false},
    {"Letter", showInformationPages, 6, 3, charKey('q'), 3, false},
    {"Digit", showInformationPages, 6, 3, charKey('2'), 3, false},
    // The scan codes of Up and Down typed as plain characters ('H', 'P').
    {"ScanCodeAsCharacter", showInformationPages, 6, 3, charKey(static_cast<char>(SCAN_DOWN)), 3,
     false},
    {"InstructionsLetter", showInstructions, 2, 2, charKey('i'), 2, false},
};

INSTANTIATE_TEST_SUITE_P(Viewers, PagingKeys, ::testing::ValuesIn(PAGING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagesTest, HeldShiftKeysAreIgnored) {
    type({PGDN});
    const uint64_t start = machine.now() + fake::seconds(0.2);
    const uint8_t held[] = {SHIFT_BIT_RIGHT, SHIFT_BIT_LEFT, SHIFT_BIT_CTRL, SHIFT_BIT_ALT};
    for (int i = 0; i < 4; ++i) {
        machine.setShiftStateAt(start + fake::seconds(0.2 * i), held[i]);
        machine.setShiftStateAt(start + fake::seconds(0.2 * i + 0.1), 0);
    }
    machine.typeKeyAt(start + fake::seconds(1), ESCAPE);
    run(showInformationPages);
    // Only PgDn and Escape count as keys for the hook; the held shift bits add no entries.
    ASSERT_EQ(footers.size(), 2u);
    EXPECT_EQ(footers.back(), "Page 2 of 6");
    EXPECT_EQ(drawsAtKeys.back(), 2);  // page 1 on entry, page 2 on PgDn, nothing while held
}

// --- leaving and coming back -------------------------------------------------------------

TEST_F(PagesTest, EscapeLeavesFromEveryPageAndLeavesThatPageShown) {
    for (int page = 1; page <= INFORMATION_PAGES; ++page) {
        SCOPED_TRACE(page);
        for (int i = 1; i < page; ++i) type({DOWN});
        type({ESCAPE});
        run(showInformationPages);
        // A viewer that returned too early would leave keys in the queue, and they would spill
        // over into the next round of the loop.
        EXPECT_EQ(machine.pendingKeys(), 0u);
        EXPECT_EQ(footer(), "Page " + std::to_string(page) + " of 6");
    }
}

// Runs four visits on one program, so a page number kept from an earlier visit would show up as a
// wrong first footer.
TEST_F(PagesTest, EveryEntryStartsAtPageOne) {
    type({DOWN, ESCAPE});
    run(showInstructions);
    type({ESCAPE});
    run(showInstructions);
    type({DOWN, DOWN, DOWN, ESCAPE});
    run(showInformationPages);
    type({ESCAPE});
    run(showInformationPages);
    const std::vector<std::string> expected = {
        "Page 1 of 2", "Page 2 of 2", "Page 1 of 2",                 // instructions, twice
        "Page 1 of 6", "Page 2 of 6", "Page 3 of 6", "Page 4 of 6",  // information
        "Page 1 of 6",                                               // and again
    };
    EXPECT_EQ(footers, expected);
}

TEST_F(PagesTest, TheMouseIsNotRead) {
    // Both clicks come well before Escape. Had the viewer polled the mouse, the call list would
    // hold an entry even if the click had no effect.
    machine.setMouseAt(machine.now() + fake::seconds(0.1), {2, 320, 96});  // right button
    machine.setMouseAt(machine.now() + fake::seconds(0.3), {1, 100, 40});  // left button
    machine.typeKeyAt(machine.now() + fake::seconds(1), ESCAPE);
    const uint64_t escapeAt = machine.now() + fake::seconds(1);
    run(showInstructions);
    EXPECT_TRUE(machine.mouseCalls().empty());
    EXPECT_GE(machine.now(), escapeAt);  // only the Escape ended it
    EXPECT_EQ(program.mouseState.leftLatch, 0);
    EXPECT_EQ(program.mouseState.rightLatch, 0);
}

// No cell is written in this mode, so neither footer nor draw count can show progress. The emptied
// key queue is the evidence that the viewer kept reading and returned on Escape.
TEST_F(PagesTest, KeysStillWorkWhenTheVideoModeIsRefused) {
    machine.setVideoMode(1);
    type({DOWN, DOWN, UP, ESCAPE});
    run(showInformationPages);
    EXPECT_EQ(machine.pendingKeys(), 0u);
    EXPECT_EQ(machine.crtStatusReads(), 0);
}

}  // namespace
}  // namespace quorx
