// The joiner's side of a seat: the page built from the host's updates, the keys that are a
// player's controls, and the loop over a scripted screen, link and clock.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/net/page_update.h"
#include "platform/seat/liveness.h"
#include "platform/seat/seat_controls.h"
#include "platform/seat/seat_loop.h"
#include "platform/seat/seat_view.h"

namespace quorx::seat {
namespace {

using net::ByeReason;
using net::SeatControl;
using net::SeatKind;

// Writes the text one cell per character from column 1 of the row; every other cell stays as a new
// TextPage has it.
TextPage pageWith(const std::string& text, int row = 1, uint8_t attribute = 0x1E) {
    TextPage page;
    for (std::size_t i = 0; i < text.size(); ++i)
        page.setCell(row, 1 + static_cast<int>(i), static_cast<uint8_t>(text[i]), attribute);
    return page;
}

TEST(SeatView, BuildsTheHostsPageFromAWholePageThenChanges) {
    SeatView view;
    view.take(net::encode(net::Welcome{net::PROTOCOL_VERSION, SeatKind::Player}));
    ASSERT_TRUE(view.seated());
    EXPECT_EQ(view.welcomedAs(), SeatKind::Player);
    const TextPage first = pageWith("Play Game");
    view.take(net::encodeWholePage(first, 0));
    EXPECT_EQ(view.page().bytes(), first.bytes());
    // Both the text and the attribute differ from the first page: one letter changes, and 0x1E
    // becomes 0x9E under all nine letters, so the update has to carry attributes as well as
    // characters.
    const TextPage second = pageWith("Play Gxme", 1, 0x9E);
    view.take(net::encodeChanges(first, second, 1));
    EXPECT_EQ(view.page().bytes(), second.bytes());
    EXPECT_EQ(view.blinkPhase(), 1);
    // A whole page clears what the seat held.
    view.take(net::encodeWholePage(TextPage{}, 0));
    EXPECT_EQ(view.page().bytes(), TextPage{}.bytes());
    EXPECT_FALSE(view.ended());
}

TEST(SeatView, EndsOnTheHostsByeAndOnWhatIsNotTheProtocol) {
    // The messages are fed in order to one view, and the reason is the one the view must end with.
    // Only the Bye row keeps a reason the host chose; the others break the protocol's form or
    // order and must come out as Malformed.
    struct Case {
        const char* what;
        std::vector<net::Bytes> messages;
        ByeReason reason;
    };
    const net::Bytes welcome = net::encode(net::Welcome{net::PROTOCOL_VERSION, SeatKind::Watcher});
    const std::vector<Case> cases = {
        {"a Bye",
         {net::encode(net::Bye{ByeReason::WrongCode, "Wrong code."})},
         ByeReason::WrongCode},
        {"garbage", {net::Bytes{0xFF, 1, 2}}, ByeReason::Malformed},
        {"a page before the welcome", {net::encodeWholePage(TextPage{}, 0)}, ByeReason::Malformed},
        {"a second welcome", {welcome, welcome}, ByeReason::Malformed},
        {"a seat's Hello from the host",
         {welcome, net::encode(net::Hello{net::PROTOCOL_VERSION, SeatKind::Player, "x"})},
         ByeReason::Malformed},
    };
    for (const Case& c : cases) {
        SeatView view;
        for (const net::Bytes& m : c.messages) view.take(m);
        // An assertion, not an expectation, because the next line dereferences end(), which is
        // empty while the seat goes on.
        ASSERT_TRUE(view.ended()) << c.what;
        EXPECT_EQ(view.end()->reason, c.reason) << c.what;
    }
}

TEST(SeatView, TheEndLineIsTheHostsOwnWordsOrOurs) {
    // The host's text is preferred to the line for the reason; the two cases after it have no text
    // and so fall back to the reason's line.
    EXPECT_EQ(endLine(net::Bye{ByeReason::WrongVersion, "The host speaks version 2."}),
              "The host speaks version 2.");
    EXPECT_EQ(endLine(net::Bye{ByeReason::HostQuit, {}}), "The host has ended the game.");
    EXPECT_EQ(endLine(net::Bye{ByeReason::Left, {}}), "You left the game.");
    // A text that could reach a terminal's controls is not shown.
    EXPECT_EQ(endLine(net::Bye{ByeReason::WrongCode, "\x1b[2J"}), "The host refused the code.");
}

TEST(SeatControls, TheCursorKeysAndTheKeypadAreDirectionsEnterIsEnter) {
    struct Case {
        pc::PcKey key;
        std::optional<SeatControl> control;
    };
    // Each of the eight directions appears twice, once under its cursor key's name and once under
    // a second code. The nullopt rows pin keys that must send nothing; Escape is among them
    // because endsSeat deals with it, not the control table.
    const std::vector<Case> cases = {
        {pc::PC_HOME, SeatControl::UpLeft},
        {pc::PC_UP, SeatControl::Up},
        {pc::PC_PAGE_UP, SeatControl::UpRight},
        {pc::PC_LEFT, SeatControl::Left},
        {pc::PC_RIGHT, SeatControl::Right},
        {pc::PC_END, SeatControl::DownLeft},
        {pc::PC_DOWN, SeatControl::Down},
        {pc::PC_PAGE_DOWN, SeatControl::DownRight},
        {pc::PC_KEYPAD_7, SeatControl::UpLeft},
        {0x48, SeatControl::Up},
        {0x49, SeatControl::UpRight},
        {0x4B, SeatControl::Left},
        {0x4D, SeatControl::Right},
        {0x4F, SeatControl::DownLeft},
        {0x50, SeatControl::Down},
        {0x51, SeatControl::DownRight},
        {pc::PC_ENTER, SeatControl::Enter},
        {pc::PC_KEYPAD_ENTER, SeatControl::Enter},
        {pc::PC_KEYPAD_5, std::nullopt},
        {pc::PC_A, std::nullopt},
        {pc::PC_ESCAPE, std::nullopt},
        {pc::PC_SPACE, std::nullopt},
        {pc::PC_INSERT, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(seatControlOf(c.key), c.control) << std::hex << c.key;
    EXPECT_TRUE(endsSeat(pc::PC_ESCAPE));
    EXPECT_FALSE(endsSeat(pc::PC_ENTER));
}

// The expected deadline is the earlier of two times: the last send plus 4 s, when a ping is due,
// and the last word heard plus 2.5 s, when the host is given up. Both count as reached at the
// exact microsecond, which the pairs of checks one microsecond apart pin down.
TEST(Liveness, PingsAfterFourSecondsOfSilenceAndGivesTheHostUpAfter2500Ms) {
    // The starting time stands for both the last send and the last word heard, so both limits run
    // from 1000.
    Liveness live(1000);
    EXPECT_EQ(live.nextDeadline(), 1000 + 2'500'000u);  // the host pings sooner than that
    // Hearing the host at 2,000,000 moves the silence limit to 4,500,000, so the ping at 4,001,000
    // is now the earlier of the two.
    live.heard(2'000'000);
    EXPECT_EQ(live.nextDeadline(), 1000 + 4'000'000u);  // the ping
    EXPECT_FALSE(live.pingDue(1000 + 3'999'999));
    EXPECT_TRUE(live.pingDue(1000 + 4'000'000));
    // The send puts the next ping at 8,001,000, and the silence limit of 4,500,000 comes first
    // again.
    live.sent(4'001'000);
    EXPECT_EQ(live.nextDeadline(), 4'500'000u);  // nothing heard since 2 s
    EXPECT_FALSE(live.hostGone(4'499'999));
    EXPECT_TRUE(live.hostGone(4'500'000));
    // The limit becomes 4,400,000 + 2,500,000 = 6,900,000, so one microsecond earlier the host
    // still counts as present.
    live.heard(4'400'000);
    EXPECT_FALSE(live.hostGone(6'899'999));
    EXPECT_EQ(live.nextDeadline(), 6'900'000u);
    // Silence would now end the seat at 8,500,000, after the ping due at 8,001,000.
    live.heard(6'000'000);
    EXPECT_EQ(live.nextDeadline(), 8'001'000u);  // the ping again
}

// --- the loop -------------------------------------------------------------------------------

// A clock that moves only when the screen waits: a pump to a deadline takes the time to it.
struct ScriptedClock {
    uint64_t now = 1'000'000;
};

// An in-memory link: tests fill incoming, the loop empties it from the front, and what the loop
// sends piles up in sent for the checks afterwards.
struct ScriptedLink : SeatLink {
    std::deque<net::Bytes> incoming;
    std::vector<net::Bytes> sent;
    bool brokenNow = false;
    // The view's bytes are copied, since the buffer behind a ByteView may be gone once the call
    // returns.
    void send(net::ByteView m) override { sent.emplace_back(m.begin(), m.end()); }
    bool take(net::Bytes& m) override {
        if (incoming.empty()) return false;
        m = incoming.front();
        incoming.pop_front();
        return true;
    }
    bool broken() const override { return brokenNow; }
    // Expects that everything in sent came from net::encode, so that each decode yields a message
    // to dereference.
    std::vector<net::Message> sentMessages() const {
        std::vector<net::Message> out;
        for (const net::Bytes& m : sent) out.push_back(*net::decodeMessage(m));
        return out;
    }
};

// Each pump plays one step of the script: what the host sends and the player does meanwhile.
struct Step {
    std::vector<net::Bytes> fromHost;
    std::vector<net::SeatEvent> player;
    bool waitsToDeadline = false;  // no news: the wait lasts to its deadline
    // Once a step has set this, the link stays broken for the rest of the script.
    bool breaks = false;
};
Step hostSends(std::vector<net::Bytes> messages, std::vector<net::SeatEvent> player = {}) {
    return Step{std::move(messages), std::move(player), false, false};
}
Step playerDoes(std::vector<net::SeatEvent> player) {
    return Step{{}, std::move(player), false, false};
}
Step silence(std::vector<net::Bytes> messages = {}) {
    return Step{std::move(messages), {}, true, false};
}
Step linkBreaks() {
    return Step{{}, {}, false, true};
}

// Drives a whole scenario from inside pump, the one place where the loop waits: each call plays
// the next step, while show and close record what the loop asked for. It keeps references to the
// clock and the link, so both must outlive it.
struct ScriptedScreen : net::RemoteScreen {
    ScriptedScreen(ScriptedClock& c, ScriptedLink& l) : clock(c), link(l) {}
    ScriptedClock& clock;
    ScriptedLink& link;
    std::deque<Step> script;
    std::vector<TextPage> shown;
    std::vector<int> phases;
    std::string closedWith;
    int closes = 0;
    int pumps = 0;
    bool show(const TextPage& page, int blinkPhase) override {
        shown.push_back(page);
        phases.push_back(blinkPhase);
        return true;
    }
    void pump(uint64_t deadline, std::vector<net::SeatEvent>& events) override {
        ++pumps;
        // The cap of 1000 pumps also turns a loop that never ends into a leave, so a failing test
        // stops instead of hanging.
        if (script.empty() || pumps > 1000) {  // the script ran out: the player leaves
            events.push_back(net::SeatEvent{});
            return;
        }
        Step step = script.front();
        script.pop_front();
        // The max keeps the clock from running backwards when the deadline has already passed.
        if (step.waitsToDeadline) clock.now = std::max(clock.now, deadline);
        // Queued after the clock has moved, so the loop hears these messages at the end of the
        // wait, not at its start.
        for (net::Bytes& m : step.fromHost) link.incoming.push_back(m);
        link.brokenNow = link.brokenNow || step.breaks;
        // Replaces the vector's content, which loses nothing because the loop clears it before
        // each pump.
        events = step.player;
    }
    void wake() override {}
    void close(std::string_view line) override {
        closedWith = line;
        ++closes;
    }
};

net::SeatEvent control(SeatControl c, bool down) {
    return net::SeatEvent{.type = net::SeatEvent::Type::Control, .control = c, .down = down};
}

class SeatLoop : public ::testing::Test {
  protected:
    int run(SeatKind kind = SeatKind::Player) {
        // A named local, because the seat keeps a reference to the function and reads the clock
        // through it until runSeat returns.
        std::function<uint64_t()> now = [this] { return clock.now; };
        return runSeat(screen, link, net::Hello{net::PROTOCOL_VERSION, kind, "blue-fox-7"}, now);
    }
    net::Bytes welcome(SeatKind kind = SeatKind::Player) {
        return net::encode(net::Welcome{net::PROTOCOL_VERSION, kind});
    }
    // The clock and the link are declared ahead of the screen, which binds to both.
    ScriptedClock clock;
    ScriptedLink link;
    ScriptedScreen screen{clock, link};
};

TEST_F(SeatLoop, SaysHelloShowsTheHostsPagesSendsControlsAndLeavesWithBye) {
    const TextPage menu = pageWith("Play Game");
    const TextPage next = pageWith("Play Game", 2);
    // The first pump delivers the welcome and the menu, which the second step shows with phase 0.
    // The second pump delivers the change and two key events; the keys go out at once, and the
    // third step shows the new page with phase 1. The third pump leaves. That gives Hello, two
    // Keys and a Bye: four messages and two pages.
    screen.script = {
        hostSends({welcome(), net::encodeWholePage(menu, 0)}),
        hostSends({net::encodeChanges(menu, next, 1)},
                  {control(SeatControl::Left, true), control(SeatControl::Left, false)}),
        playerDoes({net::SeatEvent{}}),  // Escape
    };
    EXPECT_EQ(run(), SEAT_LEFT);
    const std::vector<net::Message> sent = link.sentMessages();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(std::get<net::Hello>(sent[0]).code, "blue-fox-7");
    EXPECT_EQ(std::get<net::Hello>(sent[0]).kind, SeatKind::Player);
    EXPECT_EQ(std::get<net::Key>(sent[1]), (net::Key{SeatControl::Left, true}));
    EXPECT_EQ(std::get<net::Key>(sent[2]), (net::Key{SeatControl::Left, false}));
    EXPECT_EQ(std::get<net::Bye>(sent[3]).reason, ByeReason::Left);
    // Nothing before the welcome; then each page once, with its phase.
    ASSERT_EQ(screen.shown.size(), 2u);
    EXPECT_EQ(screen.shown[0].bytes(), menu.bytes());
    EXPECT_EQ(screen.shown[1].bytes(), next.bytes());
    EXPECT_EQ(screen.phases, (std::vector<int>{0, 1}));
    // The loop must close the screen exactly once, whatever ended the seat.
    EXPECT_EQ(screen.closes, 1);
    EXPECT_EQ(screen.closedWith, "You left the game.");
}

TEST_F(SeatLoop, AWatchersKeysAreNotSent) {
    screen.script = {
        hostSends({welcome(SeatKind::Watcher), net::encodeWholePage(TextPage{}, 0)}),
        playerDoes({control(SeatControl::Up, true), control(SeatControl::Enter, true)}),
    };
    // The script has no leave of its own: after its two steps it is empty, so the third pump
    // reports one, and that accounts for the Bye.
    EXPECT_EQ(run(SeatKind::Watcher), SEAT_LEFT);
    const std::vector<net::Message> sent = link.sentMessages();
    ASSERT_EQ(sent.size(), 2u);  // Hello, Bye
    EXPECT_TRUE(std::holds_alternative<net::Hello>(sent[0]));
    EXPECT_TRUE(std::holds_alternative<net::Bye>(sent[1]));
}

TEST_F(SeatLoop, EndsWithALineAndStatus1WhenRefusedGoneSilentOrBroken) {
    struct Case {
        const char* what;
        std::deque<Step> script;
        std::string line;
    };
    // In the silence row the first wait runs from 1,000,000 to 3,500,000, and the next step finds
    // the host gone. One silent step is therefore enough; the spare ones make sure the seat did
    // not end because the script ran out, which would give the leaving line and status 0. No
    // welcome is needed for the silence limit to apply.
    const std::vector<Case> cases = {
        {"refused",
         {hostSends({net::encode(net::Bye{ByeReason::WrongCode, "Wrong code."})})},
         "Wrong code."},
        {"the host quit",
         {hostSends({welcome()}), hostSends({net::encode(net::Bye{ByeReason::HostQuit, {}})})},
         "The host has ended the game."},
        {"the link broke",
         {hostSends({welcome()}), linkBreaks()},
         "The connection to the host was lost."},
        {"silence", std::deque<Step>(10, silence()),
         "The host is gone: nothing heard from it for 2.5 s."},
    };
    // Every case gets its own link, clock and screen, since a run uses up the script, moves the
    // time and may leave the link broken.
    for (const Case& c : cases) {
        ScriptedLink caseLink;
        ScriptedClock caseClock;
        ScriptedScreen caseScreen{caseClock, caseLink};
        caseScreen.script = c.script;
        std::function<uint64_t()> now = [&] { return caseClock.now; };
        const int status = runSeat(caseScreen, caseLink,
                                   net::Hello{net::PROTOCOL_VERSION, SeatKind::Player, "x"}, now);
        EXPECT_EQ(status, SEAT_FAILED) << c.what;
        EXPECT_EQ(caseScreen.closedWith, c.line) << c.what;
        EXPECT_EQ(caseScreen.closes, 1) << c.what;
    }
}

// The host's pings come sooner than the seat's: of four waits to the deadline, the host pinging
// in each, every other one ends at the seat's own ping.
TEST_F(SeatLoop, PingsWhenItHasSaidNothingForFourSecondsAndHearingTheHostKeepsItAlive) {
    const net::Bytes ping = net::encode(net::Ping{});
    screen.script = {hostSends({welcome(), net::encodeWholePage(TextPage{}, 0)})};
    // With the start at 1,000,000, the four waits end at 3,500,000 (silence limit), 5,000,000
    // (ping), 7,500,000 (silence limit) and 9,000,000 (ping). The host's ping is queued at each of
    // these times and taken before the silence check, so the seat lives on.
    for (int i = 0; i < 4; ++i) screen.script.push_back(silence({ping}));
    EXPECT_EQ(run(), SEAT_LEFT);  // not given up: the host was heard in every wait
    int pings = 0;
    for (const net::Message& m : link.sentMessages()) pings += std::holds_alternative<net::Ping>(m);
    EXPECT_EQ(pings, 2);
    // The last wait ended at the second ping, 1,000,000 + 2 * 4,000,000 = 9,000,000, and the leave
    // that follows takes no time.
    EXPECT_EQ(clock.now, 1'000'000u + 2 * PING_AFTER_MICROS);
}

}  // namespace
}  // namespace quorx::seat
