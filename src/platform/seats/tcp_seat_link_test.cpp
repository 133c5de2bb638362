// The seat's loop over the TCP link against a real seat server on loopback, with a scripted
// remote screen: the native joiner whole but for its terminal.
#include "platform/seats/tcp_seat_link.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/net/stream_framing.h"
#include "platform/pc/system_clock.h"
#include "platform/seats/seat_server.h"

namespace quorx::seats {
namespace {

using namespace std::chrono_literals;

// Shows pages into a copy, gives the events the test puts in, and records how it closed.
class ScriptedScreen : public net::RemoteScreen {
  public:
    bool show(const TextPage& page, int) override {
        const std::lock_guard lock(mutex_);
        shown_ = page;
        ++shows_;
        changed_.notify_all();
        return true;
    }
    // Waits for a wake, a scripted event or the deadline, but a second at most. A deadline already
    // past gives 0, as the unsigned subtraction would otherwise wrap to a huge wait.
    void pump(uint64_t deadline, std::vector<net::SeatEvent>& events) override {
        std::unique_lock lock(mutex_);
        const auto limit = deadline == NO_DEADLINE
                               ? 1s
                               : std::chrono::microseconds(deadline > pc::steadyMicros()
                                                               ? deadline - pc::steadyMicros()
                                                               : 0);
        woken_.wait_for(lock, std::min<std::chrono::microseconds>(limit, 1s),
                        [&] { return woke_ || !script_.empty(); });
        // Cleared only after the wait, so a wake() that came before pump() was called still ends
        // it at once.
        woke_ = false;
        events.insert(events.end(), script_.begin(), script_.end());
        script_.clear();
    }
    void wake() override {
        const std::lock_guard lock(mutex_);
        woke_ = true;
        woken_.notify_all();
    }
    void close(std::string_view line) override {
        const std::lock_guard lock(mutex_);
        closed_ = std::string(line);
    }

    void put(net::SeatEvent event) {
        const std::lock_guard lock(mutex_);
        script_.push_back(event);
        woken_.notify_all();
    }
    // Sees just the latest page: one that is replaced before this thread looks is missed, so the
    // tests wait for each page before they show the next.
    bool waitShown(char first, std::chrono::milliseconds limit = 3000ms) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return shown_.character(1, 1) == first; });
    }
    std::string closed() {
        const std::lock_guard lock(mutex_);
        return closed_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable woken_;
    std::condition_variable changed_;
    bool woke_ = false;
    std::vector<net::SeatEvent> script_;
    TextPage shown_;
    int shows_ = 0;
    std::string closed_;
};

// Pages differ in the one cell that waitShown() reads.
TextPage pageStarting(char c) {
    TextPage page;
    page.setCell(1, 1, static_cast<uint8_t>(c), 7);
    return page;
}

// A joiner's whole seat: the link to the port, the loop with a player's hello.
int runJoiner(uint16_t port, std::string code, ScriptedScreen& screen) {
    // The wake comes from the link's own thread, so the screen has to outlive the link. It does:
    // the link is destroyed, and its thread joined, before this function returns.
    TcpSeatLink link("127.0.0.1", port, [&screen] { screen.wake(); });
    // The loop gets the same clock that pump() measures its deadline against.
    return seat::runSeat(screen, link,
                         net::Hello{net::PROTOCOL_VERSION, net::SeatKind::Player, std::move(code)},
                         [] { return pc::steadyMicros(); });
}

// Sets no port; the tests ask the running server for the one it listens on.
ServerConfig serverConfig() {
    ServerConfig config;
    config.address = "127.0.0.1";
    config.code = "the-code";
    return config;
}

TEST(TcpSeat, ShowsTheHostsPagesSendsTheKeysAndEndsWithTheHost) {
    // On the heap, so that the test can end the host while the joiner is still seated.
    auto server = std::make_unique<SeatServer>(serverConfig());
    server->show(pc::Frame{pageStarting('A'), 0, 0});
    server->playerTwoInMatch(true);
    ScriptedScreen screen;
    // The joiner blocks until its seat ends, so it runs on another thread while the test plays the
    // host and the player.
    auto status = std::async(std::launch::async,
                             [&] { return runJoiner(server->port(), "the-code", screen); });

    EXPECT_TRUE(screen.waitShown('A'));
    server->show(pc::Frame{pageStarting('B'), 0, 0});
    EXPECT_TRUE(screen.waitShown('B'));

    pc::PcInput input{pc::MouseCellSteps{}};
    // Right is expected to arrive as "d", the fifth key of this pad.
    input.bindPad(2, {"q", "w", "e", "a", "d", "z", "x", "c"});
    screen.put({net::SeatEvent::Type::Control, net::SeatControl::Right, true});
    screen.put({net::SeatEvent::Type::Control, net::SeatControl::Right, false});
    // The key crosses two network threads before giveInput() can hand it over, so this polls: 300
    // tries of 10 ms, about 3 s at most.
    for (int i = 0; i < 300 && !input.keyboard().hasKey(); ++i) {
        server->giveInput(input);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(input.keyboard().takeKey(), "d");

    // The host goes first here, so the joiner ends with SEAT_FAILED and the host's reason, not
    // with SEAT_LEFT as when the player leaves.
    server.reset();
    ASSERT_EQ(status.wait_for(3s), std::future_status::ready);
    EXPECT_EQ(status.get(), seat::SEAT_FAILED);
    EXPECT_EQ(screen.closed(), "The host has ended the game.");
}

TEST(TcpSeat, EscapeLeavesAndTheHostSeesTheSeatGo) {
    SeatServer server(serverConfig());
    server.show(pc::Frame{pageStarting('A'), 0, 0});
    ScriptedScreen screen;
    auto status = std::async(std::launch::async,
                             [&] { return runJoiner(server.port(), "the-code", screen); });
    ASSERT_TRUE(screen.waitShown('A'));
    // Checked without polling: a seat that already shows a page is expected to be counted.
    EXPECT_EQ(server.seatsTaken(), 1);
    screen.put({net::SeatEvent::Type::Leave});
    ASSERT_EQ(status.wait_for(3s), std::future_status::ready);
    EXPECT_EQ(status.get(), seat::SEAT_LEFT);
    EXPECT_EQ(screen.closed(), "You left the game.");
    // The joiner's end says nothing of when the server notices it, so the count gets up to a
    // second to fall to 0.
    for (int i = 0; i < 100 && server.seatsTaken() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.seatsTaken(), 0);
}

// Covers two ways to fail: a host that answers and refuses the code, which runSeat() turns into a
// status, and no host at all, which the link's constructor throws before any loop runs.
TEST(TcpSeat, WrongCodeOrNoHostEndsWithAMessageAndStatusOne) {
    SeatServer server(serverConfig());
    {
        ScriptedScreen screen;
        EXPECT_EQ(runJoiner(server.port(), "not-it", screen), seat::SEAT_FAILED);
        EXPECT_EQ(screen.closed(), "Wrong code.");
    }
    // A port nobody listens on: one of a socket just closed.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one; getsockname() reads it back, and closing
    // the socket leaves it without a listener.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    try {
        TcpSeatLink link("127.0.0.1", ntohs(address.sin_port), [] {});
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "connected to a port nobody listens on";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot reach the host at 127.0.0.1:" + std::to_string(ntohs(address.sin_port)) +
                      ": Connection refused");
    }
}

// A host that welcomes the seat and then says nothing more (its machine gone from the network):
// the seat ends once the silence passes its limit.
TEST(TcpSeat, AHostThatFallsSilentIsGoneWithinTheSilenceLimit) {
    // A bare socket instead of a SeatServer, so that the test decides all the host says: one
    // welcome.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 1);
    std::thread silentHost([listener] {
        const int seat = ::accept(listener, nullptr, nullptr);
        const net::Bytes welcome = net::frameForStream(
            net::encode(net::Welcome{net::PROTOCOL_VERSION, net::SeatKind::Player}));
        ::send(seat, welcome.data(), welcome.size(), MSG_NOSIGNAL);
        // Holds the connection open past the 3 s checked below. Closing it sooner could end the
        // seat by a broken link instead of by the silence.
        std::this_thread::sleep_for(3500ms);  // reads nothing, says nothing
        ::close(seat);
    });
    ScriptedScreen screen;
    const auto started = std::chrono::steady_clock::now();
    // Any code will do, as this host never reads the hello.
    EXPECT_EQ(runJoiner(ntohs(address.sin_port), "x", screen), seat::SEAT_FAILED);
    // Leaves half a second above the 2.5 s limit for connecting and for the loop to notice.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3000ms);
    EXPECT_EQ(screen.closed(), "The host is gone: nothing heard from it for 2.5 s.");
    silentHost.join();
    ::close(listener);
}

}  // namespace
}  // namespace quorx::seats
