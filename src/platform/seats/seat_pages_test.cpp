#include "platform/seats/seat_pages.h"

#include <gtest/gtest.h>

#include "platform/net/page_update.h"

namespace quorx::seats {
namespace {

TextPage pageWith(uint8_t character) {
    TextPage page;
    page.setCell(3, 4, character, 7);
    return page;
}

// What the seat holding `from` would hold after the update.
TextPage applied(const net::Bytes& update, TextPage from) {
    const std::optional<net::Message> message = net::decodeMessage(update);
    EXPECT_TRUE(message && std::holds_alternative<net::PageUpdate>(*message));
    if (message && std::holds_alternative<net::PageUpdate>(*message))
        net::applyUpdate(std::get<net::PageUpdate>(*message), from);
    return from;
}

TEST(SeatPages, TheNewestPageIsTakenFromTheHubOnceForEverySeat) {
    SeatHub hub(nullptr);
    SeatPages pages(hub);
    hub.publish(pageWith('a'), 1);
    const Shot first = pages.newest();
    EXPECT_EQ(pages.newest(), first) << "the same page, not another copy";
    EXPECT_EQ(first->page.character(3, 4), 'a');
    EXPECT_EQ(first->blinkPhase, 1);
    hub.publish(pageWith('b'), 0);
    const Shot second = pages.newest();
    EXPECT_NE(second, first);
    EXPECT_GT(second->serial, first->serial);
    EXPECT_EQ(second->page.character(3, 4), 'b');
    EXPECT_EQ(first->page.character(3, 4), 'a') << "a seat's page stays as it was sent";
}

// Seats at the same page share one encoding; a seat behind gets its own, and each update
// brings its seat's page to the newest.
TEST(SeatPages, EachUpdateIsEncodedOnceForTheSeatsThatHoldTheSamePage) {
    SeatHub hub(nullptr);
    SeatPages pages(hub);
    hub.publish(pageWith('a'), 0);
    const Shot a = pages.newest();
    hub.publish(pageWith('b'), 0);
    const Shot b = pages.newest();
    hub.publish(pageWith('c'), 1);
    const Shot c = pages.newest();

    struct Case {
        const PageShot* from;
        const PageShot* to;
        uint64_t encodesAfter;
    };
    const Case cases[] = {
        {b.get(), c.get(), 1}, {b.get(), c.get(), 1}, {b.get(), c.get(), 1},  // three seats at b
        {a.get(), c.get(), 2},                                                // one behind
        {nullptr, c.get(), 3}, {nullptr, c.get(), 3},                         // two that join
        {b.get(), c.get(), 4},                                                // b again, after a
    };
    for (const Case& each : cases) {
        const net::Bytes& update = pages.update(each.from, *each.to);
        EXPECT_EQ(pages.encodes(), each.encodesAfter);
        const TextPage held = each.from ? each.from->page : TextPage{};
        EXPECT_EQ(applied(update, held).bytes(), each.to->page.bytes());
    }
    EXPECT_TRUE(net::updateHasNoRuns(pages.update(c.get(), *c)));
}

}  // namespace
}  // namespace quorx::seats
