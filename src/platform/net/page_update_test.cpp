#include "platform/net/page_update.h"

#include <gtest/gtest.h>

#include <random>

namespace quorx::net {
namespace {

// The update's runs point into `bytes`, which must outlive it.
PageUpdate decoded(const Bytes& bytes) {
    std::optional<Message> message = decodeMessage(bytes);
    EXPECT_TRUE(message && std::holds_alternative<PageUpdate>(*message));
    if (!message || !std::holds_alternative<PageUpdate>(*message)) return {};
    return std::get<PageUpdate>(*message);
}

// Cells of bytes from 0 to `kinds` - 1: with few kinds, equal cells in a row are common.
TextPage randomPage(std::mt19937& random, int changes, TextPage page = {}, int kinds = 256) {
    std::uniform_int_distribution<int> cell(0, PAGE_CELLS - 1);
    std::uniform_int_distribution<int> byte(0, kinds - 1);
    for (int i = 0; i < changes; ++i)
        page.store(static_cast<std::size_t>(cell(random)) * 2, static_cast<uint8_t>(byte(random)),
                   static_cast<uint8_t>(byte(random)));
    return page;
}

TEST(PageUpdate, ChangesBringTheSeatsPageToTheHostsWhateverChanged) {
    std::mt19937 random(22);
    for (int changes : {0, 1, 3, 40, 700, 5000}) {
        const TextPage before = randomPage(random, 3000);
        const TextPage now = randomPage(random, changes, before);
        TextPage seat = before;
        const Bytes bytes = encodeChanges(before, now, 1);
        const PageUpdate update = decoded(bytes);
        EXPECT_FALSE(update.whole);
        EXPECT_EQ(update.blinkPhase, 1);
        applyUpdate(update, seat);
        EXPECT_EQ(seat.bytes(), now.bytes()) << changes << " changes";
    }
}

// Pages of two kinds of cell: fill runs and literal runs side by side, gaps joined between them.
TEST(PageUpdate, FillAndLiteralRunsTogetherBringTheSeatsPageToTheHosts) {
    std::mt19937 random(4);
    for (int changes : {5, 60, 400, 1500, 6000}) {
        const TextPage before = randomPage(random, 4000, TextPage{}, 2);
        const TextPage now = randomPage(random, changes, before, 2);
        TextPage seat = before;
        applyUpdate(decoded(encodeChanges(before, now, 0)), seat);
        EXPECT_EQ(seat.bytes(), now.bytes()) << changes << " changes";
        TextPage fresh = randomPage(random, 3000);
        applyUpdate(decoded(encodeWholePage(now, 0)), fresh);
        EXPECT_EQ(fresh.bytes(), now.bytes()) << changes << " changes, as a whole page";
    }
}

TEST(PageUpdate, WholePageReplacesWhateverTheSeatHeld) {
    std::mt19937 random(7);
    const TextPage host = randomPage(random, 900);
    TextPage seat = randomPage(random, 4000);
    const uint64_t versionBefore = seat.version();
    const Bytes bytes = encodeWholePage(host, 0);
    const PageUpdate update = decoded(bytes);
    EXPECT_TRUE(update.whole);
    applyUpdate(update, seat);
    EXPECT_EQ(seat.bytes(), host.bytes());
    EXPECT_GT(seat.version(), versionBefore);  // a renderer sees that it changed
}

TEST(PageUpdate, OnlyTheBlinkTurnedIsAnUpdateWithNoRuns) {
    const TextPage page;
    const Bytes bytes = encodeChanges(page, page, 1);
    EXPECT_EQ(bytes, (Bytes{3, 0, 1}));
    EXPECT_TRUE(decoded(bytes).runs.empty());
}

// Cells 10 and 12 (one unchanged between) share a run; 20 and 23 do not. A run never passes 255
// cells, and the page's last cell is reached.
TEST(PageUpdate, RunsJoinOverOneUnchangedCellAndStayWithinTheirLimit) {
    TextPage before;
    TextPage now;
    now.store(10 * 2, 'a', 7);
    now.store(12 * 2, 'b', 7);
    now.store(20 * 2, 'c', 7);
    now.store(23 * 2, 'd', 7);
    const Bytes bytes = encodeChanges(before, now, 0);
    const Bytes expected{3, 0, 0,  0, 10,  3, 'a', 7,  0, 0,   'b',
                         7, 0, 20, 1, 'c', 7, 0,   23, 1, 'd', 7};
    EXPECT_EQ(bytes, expected);

    TextPage full;
    for (std::size_t offset = 0; offset < PAGE_BYTES; offset += 2) full.store(offset, 'x', 1);
    const Bytes whole = encodeWholePage(full, 0);
    const std::size_t runs = (PAGE_CELLS + MAX_RUN_CELLS - 1) / MAX_RUN_CELLS;
    EXPECT_EQ(whole.size(), 3 + runs * (RUN_HEADER_BYTES + 2)) << "one fill run each";
    TextPage seat;
    applyUpdate(decoded(whole), seat);
    EXPECT_EQ(seat.bytes(), full.bytes());
}

// Four or more equal cells in a row go as a fill run (the start cell's top bit): one cell for
// all; fewer stay literal. A cleared field costs a few bytes, not two a cell.
TEST(PageUpdate, EqualCellsInARowGoAsOneFillRun) {
    TextPage before;
    for (std::size_t offset = 0; offset < PAGE_BYTES; offset += 2) before.store(offset, 0xDB, 12);
    TextPage now = before;
    for (int cell = 100; cell < 110; ++cell) now.store(cell * 2, ' ', 0x10);  // ten blanks
    now.store(110 * 2, 'a', 7);
    now.store(111 * 2, 'b', 7);
    for (int cell = 112; cell < 115; ++cell) now.store(cell * 2, ' ', 0x10);  // three: literal
    const Bytes bytes = encodeChanges(before, now, 0);
    const Bytes expected{3,   0, 0,   0x80, 100, 10,   ' ', 0x10, 0,   110, 5,
                         'a', 7, 'b', 7,    ' ', 0x10, ' ', 0x10, ' ', 0x10};
    EXPECT_EQ(bytes, expected);
    TextPage seat = before;
    applyUpdate(decoded(bytes), seat);
    EXPECT_EQ(seat.bytes(), now.bytes());

    TextPage cleared;
    const Bytes clear = encodeChanges(before, cleared, 0);
    EXPECT_LT(clear.size(), 50u);
    seat = before;
    applyUpdate(decoded(clear), seat);
    EXPECT_EQ(seat.bytes(), cleared.bytes());
}

TEST(PageUpdate, RunsOutsideThePageAreRefused) {
    const std::vector<Bytes> broken = {
        {0, 0, 0},                     // empty run
        {0x07, 0xD0, 1, 'a', 7},       // cell 2000
        {0x07, 0xCF, 2, 'a', 7, 'b'},  // past the last cell, and cut
        {0x07, 0xCE, 2, 'a', 7},       // cut short
        {0, 0, 1, 'a', 7, 0},          // a second header cut
        {0x87, 0xCF, 2, 'a', 7},       // a fill run past the last cell
        {0x80, 0, 9, 'a'},             // a fill run's cell cut
        {0x80, 0, 0, 'a', 7},          // an empty fill run
    };
    for (const Bytes& runs : broken)
        EXPECT_FALSE(runsAreValid(runs)) << ::testing::PrintToString(runs);
    EXPECT_TRUE(runsAreValid(Bytes{0x07, 0xCF, 1, 'a', 7}));
    EXPECT_TRUE(runsAreValid(Bytes{0x87, 0xCE, 2, 'a', 7}));
    EXPECT_TRUE(runsAreValid(Bytes{}));
}

}  // namespace
}  // namespace quorx::net
