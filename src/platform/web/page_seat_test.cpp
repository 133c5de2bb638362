// The page as a seat: the host's page drawn on the canvas as the game's own page draws it, the
// page's keys as the seat's controls, Escape, the page losing the keyboard, and how it ends.
#include "platform/web/page_seat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/page_update.h"
#include "platform/pc/physical_keys.h"

namespace quorx::web {
namespace {

// Four bytes a pixel in RGBA order: 720 x 400 x 4 = 1,152,000 bytes.
constexpr std::size_t IMAGE_BYTES = vga::IMAGE_WIDTH * vga::IMAGE_HEIGHT * 4;

// Thrown by FakePage::end(), which may not return: a throw keeps to that and still hands the test
// the status. It unwinds runSeatOnPage() before the abort() there is reached.
struct PageEnded {
    int status;
};

// A page whose clock moves only when it waits; its events and the host's messages come at
// given times, and it keeps the canvas as the shown rectangles leave it.
class FakePage : public PageSide, public SeatSide {
  public:
    // Gives an event only once the clock has reached its time. Just the front is looked at, so
    // events have to be queued in order of time.
    bool takeEvent(PageEvent& event) override {
        if (events.empty() || events.front().first > now) return false;
        event = events.front().second;
        events.pop_front();
        return true;
    }
    void show(const uint8_t* rgba, std::span<const vga::PixelRect> changed, uint32_t) override {
        for (const vga::PixelRect& r : changed)
            for (int y = r.y; y < r.y + r.height; ++y) {
                // The image comes whole, so a row has the same offset in the source and in the
                // canvas: a rectangle at x 18, y 16 starts at (16 * 720 + 18) * 4 = 46152. Bytes
                // outside the rectangles stay as they were, so a change missing from `changed`
                // shows up when the canvas is compared.
                const std::size_t at = (static_cast<std::size_t>(y) * vga::IMAGE_WIDTH + r.x) * 4;
                std::copy_n(rgba + at, r.width * 4, canvas.begin() + static_cast<long>(at));
            }
        ++frames;
    }
    uint64_t timeOfDayMicros() override { return now; }
    uint64_t steadyMicros() override { return now; }
    void wait(int64_t timeout) override {
        uint64_t until = timeout == UNTIL_EVENT ? UINT64_MAX : now + static_cast<uint64_t>(timeout);
        // The max() keeps the clock from going back: when the front event is already due, the wait
        // ends at once with `now` as it was.
        if (!events.empty()) until = std::min(until, std::max(now, events.front().first));
        if (!incoming.empty()) until = std::min(until, std::max(now, incoming.front().first));
        // With no deadline, event or message left, nothing could ever end this wait. The throw
        // fails the test where it would otherwise hang.
        if (until == UINT64_MAX) throw std::runtime_error("waiting for an event that never comes");
        now = until;
    }
    [[noreturn]] void end(int status) override { throw PageEnded{status}; }

    void send(net::ByteView m) override { sent.push_back(*net::decodeMessage(m)); }
    bool take(net::Bytes& m) override {
        if (incoming.empty() || incoming.front().first > now) return false;
        m = incoming.front().second;
        incoming.pop_front();
        return true;
    }
    bool broken() const override { return false; }
    void ended(std::string_view line) override { endLine = line; }

    // Appends without sorting, so calls need times that don't decrease; several events may share
    // one time and are then taken in the order of the calls.
    void keyAt(uint64_t at, PageEvent::Kind kind, pc::PcKey key, bool repeat = false) {
        PageEvent e;
        e.kind = kind;
        e.code = key;
        e.repeat = repeat;
        events.emplace_back(at, e);
    }
    void fromHostAt(uint64_t at, net::Bytes message) { incoming.emplace_back(at, message); }
    std::vector<net::Key> keysSent() const {
        std::vector<net::Key> keys;
        for (const net::Message& m : sent)
            if (const auto* k = std::get_if<net::Key>(&m)) keys.push_back(*k);
        return keys;
    }

    uint64_t now = 1'000'000;
    std::deque<std::pair<uint64_t, PageEvent>> events;
    std::deque<std::pair<uint64_t, net::Bytes>> incoming;
    std::vector<net::Message> sent;
    std::vector<uint8_t> canvas = std::vector<uint8_t>(IMAGE_BYTES, 0);
    int frames = 0;
    std::string endLine;
};

// One FakePage is both the page and the seat's link, so a single clock orders the keys and the
// host's messages. The status comes back in the exception that end() throws.
int statusOf(FakePage& page, const std::string& code = "blue-fox-7") {
    try {
        runSeatOnPage(page, page, code);
    } catch (const PageEnded& e) {
        return e.status;
    }
    ADD_FAILURE() << "the page did not end";
    return -1;
}

// The default 0x1E and the 0x9E used below differ in bit 7 alone, the VGA blink bit, so the same
// text stands still or blinks. The blank at column 18 has that bit clear and looks the same in
// both phases.
TextPage menuPage(uint8_t attribute = 0x1E) {
    TextPage page;
    const std::string text = "Play Game";
    for (std::size_t i = 0; i < text.size(); ++i)
        page.setCell(11, 20 + static_cast<int>(i), static_cast<uint8_t>(text[i]), attribute);
    page.setCell(11, 18, ' ', 0x50);
    return page;
}

// Draws the page in one go with a new renderer, so that a canvas built up from partial updates can
// be held against a full drawing. The bytes are copied out because the renderer's image ends with
// this function.
std::vector<uint8_t> drawn(const TextPage& page, int phase) {
    vga::VgaRenderer renderer(vga::PixelLayout::RGBA_BYTES);
    renderer.render(page, phase);
    const auto* bytes = reinterpret_cast<const uint8_t*>(renderer.image().data());
    return {bytes, bytes + IMAGE_BYTES};
}

net::Bytes welcome() {
    return net::encode(net::Welcome{net::PROTOCOL_VERSION, net::SeatKind::Player});
}

TEST(PageSeat, TakesPlayer2sSeatWithTheCodeAndDrawsTheHostsPageAsTheGamesOwnPage) {
    FakePage page;
    const TextPage menu = menuPage();
    const TextPage blinking = menuPage(0x9E);
    page.fromHostAt(1'010'000, welcome());
    page.fromHostAt(1'010'000, net::encodeWholePage(menu, 0));
    // Holds only what differs from `menu`, so the canvas comes out right only if the whole page
    // before it was applied.
    page.fromHostAt(1'200'000, net::encodeChanges(menu, blinking, 1));
    page.keyAt(1'300'000, PageEvent::Kind::KEY_DOWN, pc::PC_ESCAPE);
    EXPECT_EQ(statusOf(page), seat::SEAT_LEFT);
    ASSERT_FALSE(page.sent.empty());
    const auto& hello = std::get<net::Hello>(page.sent.front());
    EXPECT_EQ(hello.code, "blue-fox-7");
    EXPECT_EQ(hello.kind, net::SeatKind::Player);
    EXPECT_EQ(hello.version, net::PROTOCOL_VERSION);
    // The blinking cells at the host's phase 1: drawn blank, as the game's page draws them.
    EXPECT_EQ(page.canvas, drawn(blinking, 1));
    // The two phases must differ, or the check above would pass whichever phase the seat had used.
    EXPECT_NE(page.canvas, drawn(blinking, 0));
    // One frame for the whole page and one for the change.
    EXPECT_EQ(page.frames, 2);
    EXPECT_EQ(std::get<net::Bye>(page.sent.back()).reason, net::ByeReason::Left);
    EXPECT_EQ(page.endLine, "You left the game.");
}

TEST(PageSeat, ArrowsHomePgUpEndPgDnAndEnterAreControlsPressedAndReleasedOnce) {
    FakePage page;
    page.fromHostAt(1'010'000, welcome());
    page.fromHostAt(1'010'000, net::encodeWholePage(menuPage(), 0));
    using K = PageEvent::Kind;
    uint64_t at = 1'100'000;
    // Each round takes 100 ms, so the four keys go down at 1.1, 1.2, 1.3 and 1.4 s and `at` is
    // left at 1.5 s for the cases below.
    for (const pc::PcKey key : {pc::PC_LEFT, pc::PC_HOME, pc::PC_PAGE_DOWN, pc::PC_ENTER}) {
        page.keyAt(at, K::KEY_DOWN, key);
        page.keyAt(at + 10'000, K::KEY_DOWN, key, true);  // the browser's repeat: nothing
        page.keyAt(at + 20'000, K::KEY_UP, key);
        at += 100'000;
    }
    page.keyAt(at, K::KEY_DOWN, pc::PC_A);  // not a control
    page.keyAt(at, K::KEY_UP, pc::PC_UP);   // let go of what was never pressed
    page.keyAt(at, K::KEY_DOWN, pc::PC_UP);
    // What is held is kept by control, not by key: the second press finds Up already in the set,
    // the first release takes it out, and the second release finds nothing to erase.
    page.keyAt(at, K::KEY_DOWN, 0x48);         // the keypad's Up as well: one press
    page.keyAt(at + 10'000, K::KEY_UP, 0x48);  // one release
    page.keyAt(at + 10'000, K::KEY_UP, pc::PC_UP);
    page.keyAt(at + 20'000, K::KEY_DOWN, pc::PC_RIGHT);
    PageEvent blur;
    blur.kind = K::RELEASE_ALL;
    page.events.emplace_back(at + 30'000, blur);  // the page lost the keyboard: Right let go
    page.keyAt(at + 40'000, K::KEY_DOWN, pc::PC_ESCAPE);
    EXPECT_EQ(statusOf(page), seat::SEAT_LEFT);
    using C = net::SeatControl;
    const std::vector<net::Key> expected = {
        {C::Left, true},      {C::Left, false},      {C::UpLeft, true}, {C::UpLeft, false},
        {C::DownRight, true}, {C::DownRight, false}, {C::Enter, true},  {C::Enter, false},
        {C::Up, true},        {C::Up, false},        {C::Right, true},  {C::Right, false},
    };
    EXPECT_EQ(page.keysSent(), expected);
}

// The host answers with a Bye in place of a Welcome. Its text reaches endLine through close() and
// ended(), and since no page came first, nothing is drawn.
TEST(PageSeat, ARefusedCodeEndsThePageWithTheHostsWordsAndStatus1) {
    FakePage page;
    page.fromHostAt(1'010'000, net::encode(net::Bye{net::ByeReason::WrongCode, "Wrong code."}));
    EXPECT_EQ(statusOf(page, "wrong"), seat::SEAT_FAILED);
    EXPECT_EQ(page.endLine, "Wrong code.");
    EXPECT_EQ(page.frames, 0);
}

}  // namespace
}  // namespace quorx::web
