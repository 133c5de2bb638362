/*
 * Checks the renderer from the terminal's side: the bytes it produces are fed to a TerminalModel,
 * whose cells are then compared with what the page should look like in the given blink phase.
 * Other tests look at the bytes themselves, to hold down the cost of a frame and to pin where
 * colour codes, cursor moves and brackets appear. Since a frame holds differences from the one
 * before, a model has to receive each frame of its renderer in order, unless the next one is a
 * full repaint. Random pages come from fixed seeds, so a failure repeats.
 */
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/pc/random.h"
#include "platform/terminal/escape_codes.h"
#include "support/terminal_model.h"

namespace quorx::terminal {
namespace {

using test::ModelCell;
using test::TerminalModel;

constexpr ColorMode ALL_MODES[] = {ColorMode::TRUECOLOR, ColorMode::PALETTE_256,
                                   ColorMode::ANSI_16};
// Times on the steady clock in the two blink phases: blinking characters show, then are blank.
// The blink phases: blinking characters shown, and blank.
constexpr int SHOWN = 0;
constexpr int HIDDEN = 1;

int count(const std::string& text, std::string_view what) {
    int n = 0;
    // Searching on from at + 1 also counts overlapping matches.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Cursor moves among the bytes: absolute jumps, relative moves and carriage returns.
int cursorMoves(const std::string& bytes) {
    // A sequence counts by its final byte, found by stepping over digits and semicolons: \x1b[4;4H
    // is a move, while \x1b[93m and \x1b[2J are not.
    int n = count(bytes, "\r");
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
        std::size_t j = i + 2;
        while (j < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';'))
            ++j;
        if (j < bytes.size() && std::string_view("HABCD").find(bytes[j]) != std::string::npos) ++n;
    }
    return n;
}

void fillRandomly(TextPage& page, pc::Pcg32& random) {
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            page.setCell(row, column, static_cast<uint8_t>(random.next() & 0xFF),
                         static_cast<uint8_t>(random.next() & 0xFF));
}

// The page as the terminal should show it at (rowOffset, columnOffset), blank around it.
void expectShows(const TerminalModel& model, const TextPage& page, TerminalSize size,
                 int blinkPhase = 0) {
    // The ASSERT macros leave only this helper, not the calling test; a caller that loops has to
    // ask HasFatalFailure() itself. The first three checks come before the cells because a
    // malformed sequence, an unclosed bracket or a scroll would make a cell difference hard to
    // read.
    ASSERT_TRUE(model.errors().empty()) << model.errors().front();
    ASSERT_EQ(model.syncDepth(), 0);
    ASSERT_EQ(model.scrolls(), 0);
    int top = (size.rows - SCREEN_ROWS) / 2, left = (size.columns - SCREEN_COLUMNS) / 2;
    for (int r = 1; r <= size.rows; ++r) {
        for (int c = 1; c <= size.columns; ++c) {
            // Terminal position back to page position: in 31 rows and 103 columns top is 3 and
            // left is 11, so terminal cell (4, 12) is page cell (1, 1).
            int pr = r - top, pc = c - left;
            bool inside = pr >= 1 && pr <= SCREEN_ROWS && pc >= 1 && pc <= SCREEN_COLUMNS;
            ModelCell expected =
                inside ? test::expectedCell(page, pr, pc, blinkPhase) : ModelCell{};
            ASSERT_EQ(test::looks(model.cell(r, c)), test::looks(expected))
                << "terminal row " << r << ", column " << c;
        }
    }
}

// Each TEST_P below runs once for every colour mode given at the instantiation.
class RendererTest : public testing::TestWithParam<ColorMode> {};

TEST_P(RendererTest, FullRepaintReproducesThePage) {
    Renderer renderer(GetParam());
    TextPage page;
    pc::Pcg32 random(7);
    fillRandomly(page, random);
    std::string out;
    renderer.render(page, SHOWN, out);
    // rfind() with position 0 can match only at the start, which makes it a prefix test. The
    // bracket comes first because a repaint reaches SYNC_MIN_ROWS.
    EXPECT_EQ(out.rfind(std::string(SYNC_BEGIN) + "\x1b[0m\x1b[2J", 0), 0u)
        << "a repaint starts with a reset and a clear";
    TerminalModel model(25, 80);
    model.feed(out);
    expectShows(model, page, {25, 80});
}

TEST_P(RendererTest, RandomChangesKeepTheTerminalEqualToThePage) {
    // The second size leaves 5 spare rows and 21 spare columns, odd numbers, so that the rounding
    // of the offsets (2 and 10) is tested as well.
    for (TerminalSize size : {TerminalSize{25, 80}, TerminalSize{30, 101}}) {
        SCOPED_TRACE(testing::Message() << size.columns << " x " << size.rows);
        Renderer renderer(GetParam());
        renderer.resize(size);
        TerminalModel model(size.rows, size.columns);
        TextPage page;
        pc::Pcg32 random(2024);
        std::string out;
        for (int frame = 0; frame < 300; ++frame) {
            // Mostly small steps, now and then a burst; few attributes, so runs form.
            int changes = frame % 37 == 0 ? 900 : static_cast<int>(random.next() % 12);
            for (int k = 0; k < changes; ++k) {
                int row = 1 + static_cast<int>(random.next() % SCREEN_ROWS);
                int column = 1 + static_cast<int>(random.next() % SCREEN_COLUMNS);
                // Gives 0x07, 0x38, 0x69 or 0x9A. The last has the blink bit set, so the turns of
                // the phase change cells too, even where the page itself did not change.
                uint8_t attribute = static_cast<uint8_t>((random.next() % 4) * 0x31 + 0x07);
                page.setCell(row, column, static_cast<uint8_t>(random.next() & 0xFF), attribute);
            }
            // The blink phase turns every three frames, as at 70 ms a frame.
            const int phase = frame / 3 % 2;
            out.clear();
            renderer.render(page, phase, out);
            model.feed(out);
            expectShows(model, page, size, phase);
            // Stops at the first bad frame; going on would repeat the same difference for each
            // later one.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_P(RendererTest, UnchangedPageSendsNothing) {
    Renderer renderer(GetParam());
    TextPage page;
    page.setCell(3, 4, 'x', 0x1E);
    std::string out;
    renderer.render(page, SHOWN, out);
    out.clear();
    renderer.render(page, SHOWN, out);
    EXPECT_EQ(out, "");
    // A change that is undone before the next frame is no change either.
    page.setCell(3, 4, 'y', 0x1E);
    page.setCell(3, 4, 'x', 0x1E);
    // The renderer compares the page with the last frame and keeps no record of writes, so two
    // that cancel out leave nothing to send.
    renderer.render(page, SHOWN, out);
    EXPECT_EQ(out, "");
}

TEST_P(RendererTest, PlainRowsGiveTheRowsInTheirColoursWithoutCursorMoves) {
    Renderer renderer(GetParam());
    TextPage page;
    pc::Pcg32 random(99);
    fillRandomly(page, random);
    std::string rows = renderer.plainRows(page, 23);
    EXPECT_EQ(count(rows, "\x1b[0m\r\n"), 23);
    // The random page draws from all byte values, 0x0D among them; such a character has to come
    // out as a glyph, not as a raw carriage return.
    EXPECT_EQ(count(rows, "\r"), 23) << "no line ends other than the rows'";
    // An absolute cursor jump ends in H, so any H beyond those the page itself holds as letters
    // would be a move.
    EXPECT_EQ(count(rows, "H"), count(page.text(1, 1, 23 * 80), "H")) << "no cursor moves";
    EXPECT_EQ(count(rows, "\x1b[0;"), 23) << "each row starts with its colours";
    // On a normal screen that is a little wider than the page, row after row.
    TerminalModel model(26, 81);
    // The 23 line ends bring the cursor to row 24 of 26, so nothing scrolls; column 81 stays free
    // to show whether a row's background runs on past the page.
    model.feed(rows);
    ASSERT_TRUE(model.errors().empty()) << model.errors().front();
    EXPECT_EQ(model.row(), 24);
    EXPECT_EQ(model.column(), 1);
    for (int r = 1; r <= 23; ++r)
        for (int c = 1; c <= 80; ++c)
            ASSERT_EQ(test::looks(model.cell(r, c)), test::looks(test::expectedCell(page, r, c)))
                << r << "," << c;
    EXPECT_EQ(model.cell(1, 81), ModelCell{}) << "colours end with each row";
}

// The test framework appends this to each test's name, so the results must be unique and made of
// letters, digits or underscores.
std::string modeName(const testing::TestParamInfo<ColorMode>& info) {
    switch (info.param) {
        case ColorMode::TRUECOLOR:
            return "TrueColor";
        case ColorMode::PALETTE_256:
            return "Palette256";
        case ColorMode::ANSI_16:
            return "Ansi16";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(AllColorModes, RendererTest, testing::ValuesIn(ALL_MODES), modeName);

// The black field of a match on a terminal that has shown it; each frame is fed to the model.
struct SnakeField {
    TextPage page;
    Renderer renderer;
    TerminalModel model{25, 80};
    std::string out;

    // Fills rows 1 to 24 with black blanks and sends the first frame, the full repaint. What a
    // test changes afterwards is thus measured as an update alone. Row 25 keeps the content of a
    // new page.
    explicit SnakeField(ColorMode mode = ColorMode::PALETTE_256) : renderer(mode) {
        for (int row = 1; row <= 24; ++row)
            for (int column = 1; column <= 80; ++column) page.setCell(row, column, ' ', 0x00);
        frame();
    }
    void block(int row, int boardColumn, int color) {
        // A board cell is two screen columns wide, which makes it look about square: board column
        // 20 covers columns 39 and 40.
        page.setCell(row, 2 * boardColumn - 1, 0xDB, static_cast<uint8_t>(color));
        page.setCell(row, 2 * boardColumn, 0xDB, static_cast<uint8_t>(color));
    }
    // Renders the page; `out` holds this frame's bytes only.
    void frame(int phase = SHOWN) {
        out.clear();
        renderer.render(page, phase, out);
        // The model must see this frame even if the test looks only at `out`, or the next
        // differences would be applied to old contents.
        model.feed(out);
    }
};

TEST(Renderer, FourSnakeStepCostsAtMostAHundredBytes) {
    SnakeField field;
    pc::Pcg32 random(5);
    const int colors[] = {9, 12, 11, 10};  // the default snake colours
    for (int step = 0; step < 200; ++step) {
        for (int snake = 0; snake < 4; ++snake)
            field.block(2 + static_cast<int>(random.next() % 22),
                        2 + static_cast<int>(random.next() % 38), colors[snake]);
        field.frame();
        // Four blocks of two cells change at most eight cells in four rows, which leaves about 25
        // bytes a block for the jump, the colour and the glyphs. Both bracket thresholds, 400
        // bytes and 8 rows, stay out of reach.
        ASSERT_LE(field.out.size(), 100u) << "step " << step;
        ASSERT_EQ(count(field.out, SYNC_BEGIN), 0) << "small frames go without brackets";
    }
    expectShows(field.model, field.page, {25, 80});
}

TEST(Renderer, LargeFramesAreSynchronized) {
    SnakeField field;
    // Changes 22 rows of two cells each. That passes SYNC_MIN_ROWS, so the frame is bracketed
    // whatever its number of bytes.
    for (int row = 2; row <= 23; ++row) field.block(row, 20, 14);
    field.frame();
    EXPECT_EQ(field.out.rfind(SYNC_BEGIN, 0), 0u);
    // The distance from the last closing bracket to the end equals the bracket's own length only
    // if nothing follows it.
    EXPECT_EQ(field.out.size() - field.out.rfind(SYNC_END), std::string(SYNC_END).size());
    EXPECT_EQ(count(field.out, "\x1b[2J"), 0) << "a change is not a repaint";
    expectShows(field.model, field.page, {25, 80});
}

TEST(Renderer, ColourCodesOnlyWhereTheColourChanges) {
    SnakeField field;
    for (int column = 10; column <= 30; ++column) field.page.setCell(7, column, 'a', 0x1E);
    field.page.setCell(8, 10, 'b', 0x1E);
    field.frame();
    // Colour sequences end in m, so this count works only while the cells written here hold no
    // letter m.
    EXPECT_EQ(count(field.out, "m"), 1) << field.out;
    EXPECT_EQ(cursorMoves(field.out), 2) << "one move for each run";
}

struct GapCase {
    int first, second;
    // Includes the move to the first of the two columns.
    int moves;
};

TEST(Renderer, ShortGapsAreRewrittenLongOnesJumped) {
    // After writing column 10 the cursor stands in column 11. The gaps are therefore 0, 1, 3 and
    // 19: the first needs no move, the next two are cheaper to write over than to jump, and 19 is
    // above MAX_GAP. Attribute 0x00 is the field's own, so no colour codes enter the comparison.
    const GapCase cases[] = {{10, 11, 1}, {10, 12, 1}, {10, 14, 1}, {10, 30, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second);
        SnakeField field;
        field.page.setCell(7, c.first, 'a', 0x00);
        field.page.setCell(7, c.second, 'b', 0x00);
        field.frame();
        EXPECT_EQ(cursorMoves(field.out), c.moves) << field.out;
        expectShows(field.model, field.page, {25, 80});
    }
    // A gap in other colours costs its colour codes too: jumping is cheaper then.
    SnakeField field;
    // Puts one cell in other colours between the two that change next. The gap of 1 is well within
    // MAX_GAP, so here the byte count decides: rewriting the x would need a switch to 0x1F and
    // another back to 0x00, more than a short cursor move costs.
    field.page.setCell(7, 11, 'x', 0x1F);
    field.frame();
    field.page.setCell(7, 10, 'a', 0x00);
    field.page.setCell(7, 12, 'b', 0x00);
    field.frame();
    EXPECT_EQ(cursorMoves(field.out), 2) << field.out;
    expectShows(field.model, field.page, {25, 80});
}

TEST(Renderer, BlinkingCharactersShowThenAreBlankAllInStep) {
    SnakeField field(ColorMode::ANSI_16);
    field.page.setCell(4, 4, 'B', 0x8E);   // yellow on black, blinking
    field.page.setCell(4, 5, 'n', 0x0E);   // yellow on black
    field.page.setCell(9, 30, 'C', 0xCF);  // bright white on red, blinking
    field.frame(SHOWN);
    // In the visible phase 0x8E is drawn as 0x0E and so has the same colours as its neighbour: one
    // colour code serves both letters. Its background needs no code, as the field before was black
    // already. 0xCF becomes 0x4F, white on red.
    EXPECT_EQ(field.out, "\x1b[4;4H\x1b[93mBn\x1b[9;30H\x1b[97;41mC") << "no SGR 5";
    expectShows(field.model, field.page, {25, 80}, 0);

    field.frame(HIDDEN);
    // The letters are sent again, not replaced by spaces: 0x8E turns into 0x00 (30;40) and 0xCF
    // into 0x44 (31;41). The n between them is the same in both phases and is left out.
    EXPECT_EQ(field.out, "\x1b[4;4H\x1b[30;40mB\x1b[9;30H\x1b[31;41mC")
        << "only the blinking cells, in their background colour";
    expectShows(field.model, field.page, {25, 80}, 1);

    field.frame(SHOWN);
    expectShows(field.model, field.page, {25, 80}, 0);
    EXPECT_EQ(field.model.cell(4, 4).foreground, 14);
}

TEST(Renderer, APageWithoutBlinkingCellsCostsNothingWhenThePhaseTurns) {
    Renderer renderer(ColorMode::TRUECOLOR);
    TextPage page;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            page.setCell(row, column, 'x', static_cast<uint8_t>((row * 7 + column) & 0x7F));
    std::string out;
    renderer.render(page, SHOWN, out);
    // The mask 0x7F above cleared the blink bit in all attributes, so both phases give the same
    // resolved page and the row comparison finds no difference.
    for (const int phase : {HIDDEN, SHOWN, HIDDEN}) {
        out.clear();
        renderer.render(page, phase, out);
        EXPECT_EQ(out, "") << phase;
    }
}

TEST(Renderer, BlinkingCellsShowOnTheNormalScreenWithoutTheTerminalsBlink) {
    Renderer renderer(ColorMode::ANSI_16);
    TextPage page;
    page.setCell(1, 1, 'B', 0x8E);
    // Two rows, so that the line end after the single page row does not scroll it away.
    TerminalModel model(2, 80);
    model.feed(renderer.plainRows(page, 1));
    EXPECT_EQ(test::looks(model.cell(1, 1)), test::looks(test::expectedCell(page, 1, 1, 0)));
}

TEST(Renderer, PageIsCentredInALargerTerminal) {
    Renderer renderer(ColorMode::TRUECOLOR);
    // Leaves 6 spare rows and 23 spare columns; halved and rounded down that is 3 above and 11 to
    // the left, with the odd column going to the right.
    renderer.resize({31, 103});
    TextPage page;
    page.setCell(1, 1, 'Q', 0x1F);
    page.setCell(25, 80, 'X', 0x4E);
    std::string out;
    renderer.render(page, SHOWN, out);
    TerminalModel model(31, 103);
    model.feed(out);
    expectShows(model, page, {31, 103});
    EXPECT_EQ(model.cell(4, 12).glyph, "Q");  // offsets 3 and 11
    EXPECT_EQ(model.cell(28, 91).glyph, "X");
}

TEST(Renderer, SmallTerminalShowsOnlyTheSizeMessage) {
    Renderer renderer(ColorMode::PALETTE_256);
    renderer.resize({20, 70});
    TextPage page;
    page.setCell(1, 1, 'Q', 0x1F);
    std::string out;
    renderer.render(page, SHOWN, out);
    TerminalModel model(20, 70);
    model.feed(out);
    ASSERT_TRUE(model.errors().empty());
    const std::string message = "QUORX needs a terminal of 80 x 25; this one is 70 x 20.";
    // The text has 55 characters, which fit in one line of 70. It starts in row (20 - 1) / 2 + 1 =
    // 10 and column (70 - 55) / 2 + 1 = 8.
    EXPECT_EQ(model.glyphs(10, 8, 55), message);
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 70; ++c)
            if (r != 10 || c < 8 || c >= 8 + 55) {
                ASSERT_EQ(model.cell(r, c), ModelCell{}) << r << "," << c;
            }
    // The program goes on underneath; the terminal stays as it is.
    page.setCell(2, 2, 'U', 0x1F);
    out.clear();
    renderer.render(page, SHOWN, out);
    // The message is sent once for each resize or invalidation, and changes to the page do not
    // touch it.
    EXPECT_EQ(out, "");
    // Grown again: the page comes back whole.
    renderer.resize({25, 80});
    renderer.render(page, SHOWN, out);
    // A fresh model of the new size will do, because a repaint relies on nothing sent before.
    TerminalModel grown(25, 80);
    grown.feed(out);
    expectShows(grown, page, {25, 80});
}

TEST(Renderer, NarrowTerminalSplitsTheSizeMessage) {
    Renderer renderer(ColorMode::ANSI_16);
    renderer.resize({10, 40});
    std::string out;
    renderer.render(TextPage(), SHOWN, out);
    TerminalModel model(10, 40);
    model.feed(out);
    ASSERT_TRUE(model.errors().empty());
    // 55 characters do not fit in 40 columns, so the text breaks after the semicolon and drops the
    // space. The parts of 34 and 20 characters start in columns 4 and 11; two lines in ten rows
    // start in row (10 - 2) / 2 + 1 = 5.
    EXPECT_EQ(model.glyphs(5, 4, 34), "QUORX needs a terminal of 80 x 25;");
    EXPECT_EQ(model.glyphs(6, 11, 20), "this one is 40 x 10.");
    // Too narrow even for that: cut to the width, still no wrapping or scrolling.
    Renderer tiny(ColorMode::ANSI_16);
    // Both parts are cut to 12 characters and fill their rows to the last column, the place where
    // one character more would wrap.
    tiny.resize({3, 12});
    out.clear();
    tiny.render(TextPage(), SHOWN, out);
    TerminalModel small(3, 12);
    small.feed(out);
    EXPECT_TRUE(small.errors().empty());
    EXPECT_EQ(small.scrolls(), 0);
    EXPECT_EQ(small.glyphs(1, 1, 12), "QUORX needs ");
}

// The form a page cell takes in a glyph set, as the model shows it: the line-drawing set's
// glyph for its letters, else the bytes themselves.
ModelCell formOf(GlyphSet set, const TextPage& page, int row, int column, int blinkPhase) {
    const ModelCell cell = test::expectedCell(page, row, column, blinkPhase);
    // The expected cell has the blink phase worked into its colours already. Packed back into an
    // attribute, they let cellForm() choose the form for the colours shown, not for those stored
    // in the page.
    const auto attribute = static_cast<uint8_t>(cell.foreground | (cell.background << 4));
    const CellForm form = cellForm(set, page.character(row, column), attribute);
    // In a line-drawing form the text is a plain letter that the terminal shows as a line piece,
    // so it has to be translated before it can be compared with the model.
    const std::string glyph(form.lineDrawing ? test::lineDrawingGlyph(form.text[0]) : form.text);
    return ModelCell{glyph, form.foreground, form.background, false};
}

void print(TextPage& page, int row, int column, std::string_view utf8, uint8_t attribute) {
    // The conversion comes first, as a frame character takes three bytes in UTF-8 but one in
    // CP437; the column then advances by one for each cell.
    for (char ch : cp437(utf8)) page.setCell(row, column++, static_cast<uint8_t>(ch), attribute);
}

bool allAscii(std::string_view bytes) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

constexpr GlyphSet ALL_GLYPH_SETS[] = {GlyphSet::UNICODE, GlyphSet::LINUX_CONSOLE,
                                       GlyphSet::LINUX_CONSOLE_FULL_FONT, GlyphSet::DEC_GRAPHICS,
                                       GlyphSet::ASCII};

// Random pages and changes in every glyph set: the terminal shows each cell's form, whichever
// set G0 held after the frames before; without UTF-8 no byte is above 0x7F.
TEST(RendererGlyphSets, EveryFrameShowsEachCellsForm) {
    for (GlyphSet set : ALL_GLYPH_SETS) {
        SCOPED_TRACE(testing::Message() << "glyph set " << static_cast<int>(set));
        const bool ascii = set == GlyphSet::DEC_GRAPHICS || set == GlyphSet::ASCII;
        Renderer renderer(ColorMode::ANSI_16, set);
        TerminalModel model(25, 80);
        TextPage page;
        pc::Pcg32 random(17);
        fillRandomly(page, random);
        std::string out;
        for (int frame = 0; frame < 200; ++frame) {
            for (int k = static_cast<int>(random.next() % 30); k > 0; --k)
                page.setCell(1 + static_cast<int>(random.next() % SCREEN_ROWS),
                             1 + static_cast<int>(random.next() % SCREEN_COLUMNS),
                             static_cast<uint8_t>(random.next() & 0xFF),
                             static_cast<uint8_t>(random.next() & 0xFF));
            // The model is not reset here, so the repaint starts from whatever colours, cursor and
            // character set frame 119 left behind.
            if (frame == 120) renderer.invalidate();  // given back and taken again
            const int phase = frame / 3 % 2;
            out.clear();
            renderer.render(page, phase, out);
            ASSERT_TRUE(!ascii || allAscii(out)) << "frame " << frame;
            model.feed(out);
            ASSERT_TRUE(model.errors().empty()) << model.errors().front();
            for (int r = 1; r <= SCREEN_ROWS; ++r)
                for (int c = 1; c <= SCREEN_COLUMNS; ++c)
                    ASSERT_EQ(test::looks(model.cell(r, c)),
                              test::looks(formOf(set, page, r, c, phase)))
                        << "frame " << frame << ", " << r << "," << c;
        }
    }
}

TEST(RendererGlyphSets, WithoutUtf8TheFramesAreDrawnWithTheLineDrawingSet) {
    Renderer renderer(ColorMode::PALETTE_256, GlyphSet::DEC_GRAPHICS);
    TextPage page;
    print(page, 3, 5, "╔══╗", 0x1F);
    print(page, 4, 5, "║ab║", 0x1F);
    print(page, 5, 5, "╚══╝", 0x1F);
    print(page, 6, 5, "██▀▄", 0x0E);
    std::string out;
    renderer.render(page, SHOWN, out);
    EXPECT_TRUE(allAscii(out));
    // \x1b(0 puts the line-drawing set into G0, where l, q and k stand for the upper left corner,
    // the horizontal line and the upper right corner. The set has single lines only, so the double
    // frame is expected as a single one below.
    EXPECT_NE(out.find("\x1b(0lqqk"), std::string::npos);
    TerminalModel model(25, 80);
    model.feed(out);
    EXPECT_EQ(model.glyphs(3, 5, 4), "┌──┐");
    EXPECT_EQ(model.glyphs(4, 5, 4), "│ab│");
    EXPECT_EQ(model.glyphs(5, 5, 4), "└──┘");
    EXPECT_EQ(model.glyphs(6, 5, 4), "   _");
    for (int column = 5; column <= 7; ++column)
        EXPECT_EQ(model.cell(6, column).background, 14)
            << column << ": the full block and the upper half as yellow blanks";
    EXPECT_EQ(model.cell(6, 8).foreground, 14) << "the lower half as a yellow bottom line";
}

// The farewell on the normal screen leaves ASCII in G0 after every row: the shell's prompt
// and whatever comes after the game show as they should.
TEST(RendererGlyphSets, PlainRowsWithoutUtf8EndEachRowInAscii) {
    Renderer renderer(ColorMode::ANSI_16, GlyphSet::DEC_GRAPHICS);
    TextPage page;
    pc::Pcg32 random(31);
    fillRandomly(page, random);
    const std::string rows = renderer.plainRows(page, 23);
    EXPECT_TRUE(allAscii(rows));
    TerminalModel model(26, 81);
    std::size_t start = 0;
    for (int row = 1; row <= 23; ++row) {
        const std::size_t end = rows.find("\r\n", start);
        // Has to stop the test here: with npos the sums below would wrap around to a small offset.
        ASSERT_NE(end, std::string::npos);
        model.feed(std::string_view(rows).substr(start, end + 2 - start));
        // Each row is fed together with its line end, so the check sees the state in which the
        // next line would begin.
        EXPECT_FALSE(model.lineDrawing()) << "after row " << row;
        start = end + 2;
    }
    EXPECT_TRUE(model.errors().empty());
}

TEST(Renderer, InvalidateRepaintsEverything) {
    Renderer renderer(ColorMode::PALETTE_256);
    TextPage page;
    pc::Pcg32 random(3);
    fillRandomly(page, random);
    std::string out;
    renderer.render(page, SHOWN, out);
    // Whatever the terminal showed meanwhile (here: rubbish) is painted over.
    TerminalModel model(25, 80);
    model.feed(out);
    // Besides the stray text this leaves a blue background and the cursor at home, so a clear
    // without a colour reset before it could leave the wrong background.
    model.feed("\x1b[5;5H\x1b[31mrubbish\x1b[H\x1b[44m");
    renderer.invalidate();
    out.clear();
    renderer.render(page, SHOWN, out);
    EXPECT_NE(out.find("\x1b[0m\x1b[2J"), std::string::npos);
    model.feed(out);
    expectShows(model, page, {25, 80});
}

}  // namespace
}  // namespace quorx::terminal
