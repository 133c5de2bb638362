// The instruction and information pictures as the viewers show them: the quoted texts at their
// rows, columns and colours, the frame, the footers and the decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fake/fake_machine.h"
#include "platform/cp437.h"
#include "screens/images.h"

namespace quorx {
namespace {

// In code page 437 these two codes are arrow glyphs, though ASCII has control codes there; the
// footer test therefore compares the raw cell bytes.
constexpr uint8_t CP_UP_ARROW = 0x18;
constexpr uint8_t CP_DOWN_ARROW = 0x19;

// A picture drawn once onto a fake machine's screen, whose cells the tests then read back.
// glyphs() gives UTF-8 to compare with literals, character() the raw code-page byte.
struct Drawn {
    fake::FakeMachine machine;
    explicit Drawn(ScreenImage image) {
        // The console is needed only while the picture is drawn. The cells stay in machine, which
        // is built before this body runs and lasts as long as the Drawn.
        TextConsole console(machine);
        drawScreenImage(console, image, 0);
    }
    std::string glyphs(int row, int column, int n) const { return machine.glyphs(row, column, n); }
    uint8_t attribute(int row, int column) const { return machine.attribute(row, column); }
    uint8_t character(int row, int column) const {
        return static_cast<uint8_t>(machine.text(row, column, 1)[0]);
    }
};

// A text (UTF-8) at a place, every cell of it in one attribute.
struct Quote {
    // Rows and columns count from 1, up to 25 and 80.
    int row;
    int column;
    const char* text;
    // A VGA text attribute: the low four bits are the ink, the next three the background, the top
    // one blinking. So 0x4E is yellow on red, and 0x8D is blinking light magenta on black.
    uint8_t attribute;
};

void expectQuotes(const Drawn& page, const std::vector<Quote>& quotes) {
    for (const Quote& q : quotes) {
        // Converted for its length alone: code page 437 has one byte per cell, UTF-8 up to three
        // for these glyphs. "──┘" is nine bytes in the source but three cells on the screen, and
        // q.text's own length would read too far.
        const std::string cp = cp437(q.text);
        const int n = static_cast<int>(cp.size());
        SCOPED_TRACE(q.text);
        EXPECT_EQ(page.glyphs(q.row, q.column, n), q.text)
            << "at row " << q.row << ", column " << q.column;
        // Checked cell by cell, so a text that changes colour halfway fails; such a text has to be
        // split into several quotes.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(page.attribute(q.row, q.column + i), q.attribute)
                << "row " << q.row << ", column " << q.column + i;
    }
}

// In page order: the tests take index plus 1 as the page number, here and in INFORMATION.
const ScreenImage INSTRUCTIONS[] = {IMAGE_INSTRUCTIONS_1, IMAGE_INSTRUCTIONS_2};
const ScreenImage INFORMATION[] = {IMAGE_INFO_1, IMAGE_INFO_2, IMAGE_INFO_3,
                                   IMAGE_INFO_4, IMAGE_INFO_5, IMAGE_INFO_6};
// Page 6 of each front end: the terminal's, the window's and the browser page's.
const ScreenImage PAGES_SIX[] = {IMAGE_INFO_6, IMAGE_INFO_6_WINDOW, IMAGE_INFO_6_PAGE};

// --- footers ----------------------------------------------------------------------------

struct FooterCase {
    ScreenImage image;
    std::string number;
};

// Eleven cases: two instruction pages, six information pages and the three forms of page 6. The
// terminal's page 6 comes twice, as the last of INFORMATION and the first of PAGES_SIX, which
// costs a second drawing and nothing else.
std::vector<FooterCase> footerCases() {
    std::vector<FooterCase> cases;
    for (int i = 0; i < 2; ++i)
        cases.push_back({INSTRUCTIONS[i], "Page " + std::to_string(i + 1) + " of 2"});
    for (int i = 0; i < 6; ++i)
        cases.push_back({INFORMATION[i], "Page " + std::to_string(i + 1) + " of 6"});
    for (ScreenImage image : PAGES_SIX) cases.push_back({image, "Page 6 of 6"});
    return cases;
}

TEST(PageFooters, CarryThePageNumberAndTheKeyHintYellowOnRed) {
    for (const FooterCase& c : footerCases()) {
        SCOPED_TRACE(c.number);
        const Drawn page(c.image);
        // Red on red, so whatever glyph stands in these two cells does not show; the yellow ink
        // begins at column 3, with the page number.
        EXPECT_EQ(page.attribute(25, 1), 0x44);
        EXPECT_EQ(page.attribute(25, 2), 0x44);
        for (int column = 3; column <= 80; ++column)
            EXPECT_EQ(page.attribute(25, column), 0x4E) << "column " << column;
        // Quote keeps a bare pointer, so the string behind c_str() must outlive the call. It does:
        // c.number belongs to the vector that the range loop holds until it ends.
        expectQuotes(page, {{25, 3, c.number.c_str(), 0x4E},
                            {25, 47, "PgUp/PgDn Change Pages", 0x4E},
                            {25, 71, "Esc exits", 0x4E}});
        // The arrows are the glyph cells 0x18 and 0x19, not row ends of the stream.
        EXPECT_EQ(page.character(25, 43), CP_UP_ARROW);
        EXPECT_EQ(page.character(25, 44), '/');
        EXPECT_EQ(page.character(25, 45), CP_DOWN_ARROW);
    }
}

// --- instructions, page 1 ---------------------------------------------------------------

TEST(InstructionsPage1, RulesStandCyanInTheirBox) {
    const Drawn page(IMAGE_INSTRUCTIONS_1);
    // Rows 13 and 15 begin a paragraph and are set in by two columns. The longest line, row 22,
    // has 29 characters and ends at column 74, inside the box whose sides are at columns 44 and
    // 76.
    expectQuotes(page, {
                           {13, 48, "Use the arrow keys to move", 0x03},
                           {14, 46, "your snake around the board.", 0x03},
                           {15, 48, "When a snake runs into a", 0x03},
                           {16, 46, "wall, an obstacle, itself or", 0x03},
                           {17, 46, "another snake, it dies. All", 0x03},
                           {18, 46, "other snakes alive when it", 0x03},
                           {19, 46, "dies get one point. A round", 0x03},
                           {20, 46, "is over when only one snake", 0x03},
                           {21, 46, "is alive. The winner is the", 0x03},
                           {22, 46, "first snake to get 21 points.", 0x03},
                       });
}

TEST(InstructionsPage1, LabelsTabAndBoxes) {
    const Drawn page(IMAGE_INSTRUCTIONS_1);
    // The boxes are pinned by their corners. The slogan's 30 characters fill columns 24 to 53, one
    // blank inside the corners at 22 and 55; the tab's title leaves the same margin. The bracket
    // on row 20 spans columns 11 to 28 and branches at column 20, the middle of "Score" below it.
    expectQuotes(page, {
                           {8, 24, "After all, It's not That hard!", 0x0F},
                           {11, 13, "Playing Field", 0x0F},
                           {12, 33, "Obstacle", 0x0F},
                           {13, 32, "──┘", 0x0F},
                           {16, 33, "Snake", 0x0F},
                           {17, 32, "──┘", 0x0F},
                           {20, 11, "└────────┬───────┘", 0x0F},
                           {21, 18, "Score", 0x0F},
                           {11, 54, "Instructions", 0x0E},
                           // The light magenta box around the slogan.
                           {7, 22, "╔", 0x0D},
                           {7, 55, "╗", 0x0D},
                           {9, 22, "╚", 0x0D},
                           {9, 55, "╝", 0x0D},
                           // The light blue tab and the box of rules it opens into.
                           {10, 52, "╔", 0x09},
                           {10, 67, "╗", 0x09},
                           {12, 44, "╔", 0x09},
                           {12, 76, "╗", 0x09},
                           {23, 44, "╚", 0x09},
                           {23, 76, "╝", 0x09},
                       });
}

TEST(InstructionsPage1, DontPanicInLightGreenHalfBlocks) {
    const Drawn page(IMAGE_INSTRUCTIONS_1);
    // Strings and not chars, since each block glyph takes three bytes in the UTF-8 that glyphs()
    // returns.
    const std::set<std::string> blocks = {"▀", "▄", "█"};
    std::set<int> inkedColumns;
    for (int row = 3; row <= 5; ++row) {
        for (int column = 11; column <= 65; ++column) {
            const std::string g = page.glyphs(row, column, 1);
            // Blanks are the gaps in the large letters. Whatever else stands in this area must be
            // a block, so a star of the background drawn in here fails.
            if (g == " ") continue;
            EXPECT_TRUE(blocks.count(g)) << g << " at " << row << "," << column;
            // The ink alone is compared; the mask leaves the background bits out.
            EXPECT_EQ(page.attribute(row, column) & 0x0F, 0x0A);
            inkedColumns.insert(column);
        }
    }
    // The first and last columns must carry ink. Together with the loop's bounds this fixes how
    // wide the lettering is: 55 columns, from 11 to 65.
    EXPECT_TRUE(inkedColumns.count(11));
    EXPECT_TRUE(inkedColumns.count(65));
    int apostrophe = 0;
    // Row 2 also belongs to the star field, so a cell counts only if it is light green, which is
    // not one of the stars' colours.
    for (int column = 11; column <= 65; ++column)
        if (page.glyphs(2, column, 1) != " " && page.attribute(2, column) == 0x0A) ++apostrophe;
    EXPECT_GE(apostrophe, 1) << "the apostrophe reaches into row 2";
}

TEST(InstructionsPage1, ScoreMarksBlueRedCyanGreenInTheFieldsBottomEdge) {
    const Drawn page(IMAGE_INSTRUCTIONS_1);
    std::vector<int> marks;
    // The same columns as the bracket on row 20 that points at the score.
    for (int column = 11; column <= 28; ++column) {
        const int colour = page.attribute(19, column) & 0x0F;
        // Reduces the edge to its run of colours: light magenta cells are the edge itself and are
        // passed over, and a colour equal to the last one noted is not noted again. Ink of 13 1 1
        // 13 4 4 gives {1, 4}.
        if (colour != 0x0D && (marks.empty() || marks.back() != colour)) marks.push_back(colour);
    }
    // Blue, red, cyan and green are the dark forms of the snakes' default colours 9, 12, 11 and
    // 10, in the order of the snakes: each is 8 less.
    EXPECT_EQ(marks, (std::vector<int>{1, 4, 3, 2}));
    // Outside the marks, to the left and right, the edge keeps its own colour.
    EXPECT_EQ(page.attribute(19, 7), 0x0D);
    EXPECT_EQ(page.attribute(19, 31), 0x0D);
}

// --- instructions, page 2 ---------------------------------------------------------------

TEST(InstructionsPage2, MenuKeysAndTheMouseLine) {
    const Drawn page(IMAGE_INSTRUCTIONS_2);
    // The mouse line is 76 characters long and fills columns 3 to 78, which leaves one blank
    // before the frame on either side.
    std::vector<Quote> quotes = {
        {2, 35, "Menu Keys", 0x0E},
        {9, 3, "A mouse can be used for the Menus and Player 1's movements. L=Enter R=Escape",
         0x03},
    };
    const char* keys[] = {"Up / Down Arrows", "Enter, Right Arrow", "Escape, Left Arrow",
                          "1st Letter of Choice"};
    const char* actions[] = {"Move Highlight Bar", "Accept Menu Choice", "Back Out One Level",
                             "Select That Choice"};
    // Four rows, 4 to 7, each in three parts with a colour of its own: the key, the dash and what
    // it does. They go in as separate quotes because a quote has one attribute.
    for (int i = 0; i < 4; ++i) {
        quotes.push_back({4 + i, 18, keys[i], 0x0B});
        quotes.push_back({4 + i, 40, "-", 0x0A});
        quotes.push_back({4 + i, 43, actions[i], 0x0C});
    }
    expectQuotes(page, quotes);
    // The underline: '─' from column 25 to column 53, and no further.
    std::string rule;
    // Appended one by one because '─' is three bytes in UTF-8, and std::string's repeating
    // constructor takes a single char.
    for (int i = 0; i < 29; ++i) rule += "─";
    EXPECT_EQ(page.glyphs(3, 24, 31), " " + rule + " ");
}

TEST(InstructionsPage2, KeyGridsInDarkGreyWithLightBlueKeys) {
    const Drawn page(IMAGE_INSTRUCTIONS_2);
    // A keypad of three by three cells. top is the screen row of its upper border, and keys runs
    // left to right, then down, with the middle one empty.
    struct Grid {
        int top;
        const char* keys[9];
        const char* player;
    };
    // Without the empty middle, the keys stand in the order of defaultKeyBindings: the eight of
    // player 1, then the eight of player 2. A change of the default keys has to reach this picture
    // as well.
    const Grid grids[] = {
        {11, {"Home", "Up", "PgUp", "Left", "", "Rght", "End", "Down", "PgDn"}, "Plyr 1"},
        {18, {"Q", "W", "E", "A", "", "D", "Z", "X", "C"}, "Plyr 2"},
    };
    for (const Grid& g : grids) {
        std::vector<Quote> quotes = {
            {g.top, 7, "┌──────┬──────┬──────┐", 0x08},
            {g.top + 2, 7, "├──────┼──────┼──────┤", 0x08},
            {g.top + 4, 7, "├──────┼──────┼──────┤", 0x08},
            {g.top + 6, 7, "└──────┴──────┴──────┘", 0x08},
            {g.top + 3, 15, g.player, 0x0E},
        };
        for (int i = 0; i < 9; ++i) {
            // The middle cell has no key; the player's label stands there instead, its six
            // characters filling columns 15 to 20 between the uprights at 14 and 21.
            if (i == 4) continue;
            // i / 3 is the grid row and i % 3 the grid column; a cell is two rows high and seven
            // columns wide, borders included. "Rght" of player 1 is i = 5, so it stands at row 11
            // + 1 + 2 = 14, column 9 + 14 = 23.
            quotes.push_back({g.top + 1 + 2 * (i / 3), 9 + 7 * (i % 3), g.keys[i], 0x09});
        }
        // The uprights stand in the rows with keys, top + 1, 3 and 5; the rows between them are
        // the horizontal borders quoted above.
        for (int r = 1; r <= 5; r += 2)
            for (int column : {7, 14, 21, 28}) quotes.push_back({g.top + r, column, "│", 0x08});
        expectQuotes(page, quotes);
    }
}

TEST(InstructionsPage2, TheNoteBoxAndTheTitleWordInItsColours) {
    const Drawn page(IMAGE_INSTRUCTIONS_2);
    // For these lines the loop below compares the text and not the colour, so the attribute stays
    // 0. They are plain ASCII, one byte to a cell, which lets the byte length serve as the number
    // of cells.
    const Quote lines[] = {
        {12, 43, "The default movement keys are", 0},
        {13, 41, "shown at the left. Make sure Num", 0},
        {14, 41, "Lock is off to use the eight-way", 0},
        {15, 41, "keypad. The keys can be configured", 0},
        {16, 41, "however you want with the Change", 0},
        {17, 41, "Controls option.", 0},
        {18, 43, "To use the diagonal keys, you", 0},
        {19, 41, "must change the Allow Diagonals", 0},
        {20, 41, "option to \"Yes.\"", 0},
    };
    for (const Quote& q : lines)
        EXPECT_EQ(page.glyphs(q.row, q.column, static_cast<int>(std::string(q.text).size())),
                  q.text);
    // The title word has a colour per letter and so needs a quote per letter. The text before it
    // is 25 characters with its closing blank, columns 42 to 66, which puts the first letter at
    // 67.
    expectQuotes(page, {{11, 38, "╒", 0x0D},
                        {11, 76, "╕", 0x0D},
                        {23, 38, "╘", 0x0D},
                        {23, 76, "╛", 0x0D},
                        {15, 38, "│", 0x0D},
                        {15, 76, "│", 0x0D},
                        {22, 42, "I hope you enjoy playing ", 0x0B},
                        {22, 67, "Q", 0x0D},
                        {22, 68, "U", 0x0E},
                        {22, 69, "O", 0x0C},
                        {22, 70, "R", 0x09},
                        {22, 71, "X", 0x0A},
                        {22, 72, "!!", 0x0B}});
}

// --- both instruction pages -------------------------------------------------------------

TEST(InstructionPages, RedFrameOnTopAndDownBothSides) {
    for (ScreenImage image : INSTRUCTIONS) {
        const Drawn page(image);
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(page.glyphs(1, column, 1), "█");
            EXPECT_EQ(page.attribute(1, column), 0x04);
        }
        // The sides stop at row 24, since row 25 is the footer with colours of its own.
        for (int row = 2; row <= 24; ++row) {
            for (int column : {1, 80}) {
                EXPECT_EQ(page.glyphs(row, column, 1), "█") << row << "," << column;
                EXPECT_EQ(page.attribute(row, column), 0x04) << row << "," << column;
            }
        }
    }
}

TEST(InstructionPages, StarFieldOfDotsAndCrossesInItsFourColours) {
    // Compared with the whole attribute and not just the ink, so a star on a coloured background
    // or a blinking one fails.
    const std::set<int> starColours = {8, 15, 7, 1};
    for (ScreenImage image : INSTRUCTIONS) {
        const Drawn page(image);
        int stars = 0, crosses = 0;
        for (int row = 2; row <= 24; ++row) {
            for (int column = 2; column <= 79; ++column) {
                const std::string g = page.glyphs(row, column, 1);
                if (g == "·" || g == "°") {
                    ++stars;
                    EXPECT_TRUE(starColours.count(page.attribute(row, column)))
                        << row << "," << column;
                }
                // A cross is five cells wide, and its upright passes through the third, hence
                // column + 2 in the rows above and below. Starting no later than column 75 keeps
                // its last cell at 79, inside the frame.
                if (column <= 75 && page.glyphs(row, column, 5) == "──┼──" &&
                    page.glyphs(row - 1, column + 2, 1) == "│" &&
                    page.glyphs(row + 1, column + 2, 1) == "│") {
                    ++crosses;
                    EXPECT_TRUE(starColours.count(page.attribute(row, column + 2)));
                }
            }
        }
        EXPECT_GE(stars, 10);
        EXPECT_GE(crosses, 1);
    }
}

// --- information pages ------------------------------------------------------------------

bool hasBlinkingCell(const Drawn& page) {
    // Goes over the whole screen, footer included, and stops at the first cell with the blink bit
    // set.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            if (page.attribute(row, column) & 0x80) return true;
    return false;
}

TEST(InformationPages, OnlyPageSixBlinks) {
    for (int i = 0; i < 6; ++i) {
        const Drawn page(INFORMATION[i]);
        // Index 5 is page 6. The comparison works both ways: that page must blink and the five
        // before it must not.
        EXPECT_EQ(hasBlinkingCell(page), i == 5) << "page " << i + 1;
    }
    for (ScreenImage image : PAGES_SIX) EXPECT_TRUE(hasBlinkingCell(Drawn(image)));
    for (ScreenImage image : INSTRUCTIONS) EXPECT_FALSE(hasBlinkingCell(Drawn(image)));
}

TEST(InformationPages, EachHasContentOfItsOwnAboveTheFooter) {
    std::vector<ScreenImage> pages(std::begin(INFORMATION), std::end(INFORMATION));
    // Starts at the second entry because the terminal's page 6 is already the last of INFORMATION.
    // Added twice, it would leave the set one short of the vector and fail the final comparison.
    pages.insert(pages.end(), std::begin(PAGES_SIX) + 1, std::end(PAGES_SIX));
    std::set<std::string> bodies;
    for (ScreenImage image : pages) {
        const Drawn page(image);
        // One run of 1920 cells from the top left corner, rows 1 to 24. The footer stays out, or
        // its page number alone would make two bodies differ.
        const std::string body = page.machine.text(1, 1, 24 * 80);
        // The raw text has one byte per cell, so this is the number of cells that are not blank.
        EXPECT_GT(body.size() - std::count(body.begin(), body.end(), ' '), 300u);
        bodies.insert(body);
    }
    // The set drops repeated bodies, so equal sizes mean that no two pages are the same.
    EXPECT_EQ(bodies.size(), pages.size());
}

// --- page 6 of each front end -------------------------------------------------------------

// One frame for all three: the heading centred on row 2 over its rule, the sketch's outline
// with its caption, the notes' names down column 26, the three keys that can steer held alone
// and the blinking farewell.
struct PageSix {
    const char* name;
    ScreenImage image;
    const char* heading;
    std::vector<std::string> notes;  // the names, one every few rows from row 5
    std::vector<std::string> says;   // texts that are true of this front end alone
    // Matched as parts of words against the page in lower case, so an entry with a capital would
    // match nothing. The blank that closes "fg " and "tab " keeps longer words such as "table"
    // from counting.
    std::vector<std::string> never;  // words of another front end's page, in lower case
};

std::vector<PageSix> pagesSix() {
    return {
        {"terminal",
         IMAGE_INFO_6,
         "Playing in a Terminal",
         {"Mouse", "Keys", "Shift Ctrl Alt", "Window", "Ctrl+Z", "Ctrl+C"},
         {"where the terminal reports them.", "Puts the game aside; fg brings it"},
         {"alt+enter", "browser", "play again", "closing"}},
        {"window",
         IMAGE_INFO_6_WINDOW,
         "Playing in a Window",
         {"Mouse", "Shift Ctrl Alt", "Alt+Enter", "Size", "Closing", "After Quit"},
         {"can steer, left and right Shift apart.", "Switches between the window and the",
          "Closing the window ends the game at"},
         {"terminal", "ctrl+z", "fg ", "browser", "tab ", "play again"}},
        {"page",
         IMAGE_INFO_6_PAGE,
         "Playing in a Browser",
         {"Mouse", "Shift Ctrl Alt", "Browser keys", "Size", "Closing", "After Quit"},
         {"Click the picture to steer player 1;", "Closing or reloading the tab ends",
          "The farewell stays; Play again under"},
         {"terminal", "ctrl+z", "fg ", "alt+enter", "window", "ctrl+c"}},
    };
}

std::string lowerCase(std::string s) {
    // The text is UTF-8 with bytes from 0x80 up, which are negative where char is signed, and
    // std::tolower is undefined for negative values other than EOF. Hence the cast to unsigned
    // char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(PagesSix, ShareTheFrameOfTheInformationPages) {
    for (const PageSix& p : pagesSix()) {
        SCOPED_TRACE(p.name);
        const Drawn page(p.image);
        // Bytes equal cells here because the headings are plain ASCII.
        const int length = static_cast<int>(std::string(p.heading).size());
        std::string rule;
        // Three cells longer than the heading at either end. "Playing in a Window" has 19
        // characters and starts at 1 + 61 / 2 = 31; its rule has 25 and starts at 1 + 55 / 2 = 28.
        for (int i = 0; i < length + 6; ++i) rule += "═";
        expectQuotes(page, {{2, 1 + (80 - length) / 2, p.heading, 0x0E},
                            {3, 1 + (80 - length - 6) / 2, rule.c_str(), 0x06},
                            {5, 3, "┌", 0x07},
                            {5, 24, "┐", 0x07},
                            {12, 3, "└", 0x07},
                            {12, 24, "┘", 0x07},
                            {16, 4, "┌─────┐", 0x07},
                            {17, 4, "│", 0x07},
                            {17, 5, "Shift", 0x0F},
                            {17, 10, "│", 0x07},
                            {18, 4, "└─────┘", 0x07},
                            {16, 12, "┌────┐", 0x07},
                            {17, 13, "Ctrl", 0x0F},
                            {18, 12, "└────┘", 0x07},
                            {16, 19, "┌───┐", 0x07},
                            {17, 20, "Alt", 0x0F},
                            {18, 19, "└───┘", 0x07},
                            {21, 5, "*  Have fun!  *", 0x8D}});
        // The caption's words differ from page to page, so it is only required that something
        // stands under the sketch, across the same columns 3 to 24.
        EXPECT_NE(page.glyphs(13, 3, 22), std::string(22, ' ')) << "the sketch's caption";
        // The notes: a yellow name at column 26, light grey lines from column 42, a blank row
        // between two notes.
        std::vector<std::string> names;
        // The notes are read as two fields: the name in columns 26 to 41 and the text in 42 to 79,
        // together the 54 cells of the blank-row check.
        for (int row = 5; row <= 24; ++row) {
            const std::string name = page.glyphs(row, 26, 16);
            const std::string line = page.glyphs(row, 42, 38);
            if (name.find_first_not_of(' ') != std::string::npos) {
                // Cuts the blanks that pad the field, so that the name equals its entry in notes.
                names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
                EXPECT_EQ(page.attribute(row, 26), 0x0E) << "row " << row;
                // The first note is on row 5 and has no note above it to be parted from.
                if (row > 5) {
                    EXPECT_EQ(page.glyphs(row - 1, 26, 54), std::string(54, ' '))
                        << "no blank row before the note at row " << row;
                }
            }
            if (line.find_first_not_of(' ') != std::string::npos) {
                EXPECT_EQ(page.attribute(row, 42), 0x07) << "row " << row;
            }
        }
        // Names were gathered from top to bottom, so a note that is missing, added or out of order
        // fails here.
        EXPECT_EQ(names, p.notes);
    }
}

TEST(PagesSix, EachTellsOfItsOwnFrontEndAlone) {
    for (const PageSix& p : pagesSix()) {
        SCOPED_TRACE(p.name);
        const Drawn page(p.image);
        std::string body;
        // The line break after each row keeps a text from being found across the end of one row
        // and the start of the next.
        for (int row = 1; row <= 24; ++row) body += page.glyphs(row, 1, 80) + "\n";
        for (const std::string& text : p.says)
            EXPECT_NE(body.find(text), std::string::npos) << text;
        // Lowered after the texts of says are looked up, since those are compared with their
        // capitals.
        const std::string lower = lowerCase(body);
        for (const std::string& word : p.never)
            EXPECT_EQ(lower.find(word), std::string::npos) << word;
    }
}

// --- what the pages say of the game ------------------------------------------------------

struct Claim {
    // A name for the failure message, as the picture itself does not tell which page it is.
    const char* page;
    ScreenImage image;
    int row;
    const char* text;  // somewhere in that row
};

TEST(InformationPages, SayWhatTheGameDoes) {
    // The texts are compared with the pictures and not with the game, so a change in the game
    // calls for a change in both. Two rest on Settings: obstacle colour 14 is the yellow of page
    // 3, and bindings 9 to 16 are the letters of page 6.
    const Claim claims[] = {
        // The score row as drawScoreboard prints it: "██ ", then the number with its blank.
        {"info 2", IMAGE_INFO_2, 22, "██  18  ██  21  ██  9   ██  20"},
        {"info 3", IMAGE_INFO_3, 13, "New blocks each round, yellow by default."},
        {"info 3", IMAGE_INFO_3, 16, "Snakes, border, obstacles and background,"},
        {"info 3", IMAGE_INFO_3, 17, "which shows 8: bright looks like dark."},
        {"info 4", IMAGE_INFO_4, 5, "Steps a second, on average"},
        {"info 4", IMAGE_INFO_4, 21, "so the steps a second are averages."},
        {"info 5", IMAGE_INFO_5, 17, "It crashes when walled in on every side,"},
        {"info 5", IMAGE_INFO_5, 19, "the same step takes the cell it chose."},
        {"info 5", IMAGE_INFO_5, 21, "It cannot foresee where you will turn."},
        {"info 6", IMAGE_INFO_6, 9, "PgDn; Q W E A D Z X C for player 2."},
        {"farewell", IMAGE_FAREWELL, 18, "ends after the round in which one passes 20 points."},
    };
    for (const Claim& c : claims) {
        const Drawn page(c.image);
        // The search covers the full row, so the column is free. The message prints the row as
        // drawn, which shows what a changed picture says now.
        EXPECT_NE(page.glyphs(c.row, 1, 80).find(c.text), std::string::npos)
            << c.page << ", row " << c.row << ": " << page.glyphs(c.row, 1, 80);
    }
}

// The crash picture's "+1" marks stand inside the field, clear of its walls.
TEST(InformationPages, PointMarksKeepClearOfTheWalls) {
    const Drawn page(IMAGE_INFO_2);
    int marks = 0;
    for (int row = 5; row <= 13; ++row) {
        // Starting at column 2 leaves a cell to the left of the first mark for the check below.
        for (int column = 2; column < 32; ++column) {
            if (page.glyphs(row, column, 2) != "+1") continue;
            ++marks;
            // A blank on both sides of the two-cell mark: for one that starts at column 10,
            // columns 9 and 12.
            EXPECT_EQ(page.glyphs(row, column - 1, 1), " ") << row << "," << column;
            EXPECT_EQ(page.glyphs(row, column + 2, 1), " ") << row << "," << column;
        }
    }
    // Four snakes less the one that crashed.
    EXPECT_EQ(marks, 3) << "one for each snake still alive";
}

}  // namespace
}  // namespace quorx
