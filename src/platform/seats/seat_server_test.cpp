// The seat server on loopback, against a scripted host: the tests publish frames and take
// input as the machine would, and talk to the server through plain sockets.
#include "platform/seats/seat_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/page_update.h"
#include "platform/net/stream_framing.h"

namespace quorx::seats {
namespace {

using namespace std::chrono_literals;
using net::Bytes;

// Bounds each wait for bytes, not a whole call: next() may wait this long several times while a
// message comes in pieces.
constexpr auto READ_LIMIT = 3s;

// A client on a blocking socket, every read bounded in time.
class Client {
  public:
    // A small receive buffer for a seat that is to fall behind.
    explicit Client(uint16_t port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Set before connect(), because the size of the receive buffer shapes the window TCP
        // offers as the connection opens. 0 leaves the system's default.
        if (receiveBuffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Client() { ::close(fd_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return connected_; }
    // Loops because send() may take only part of the bytes. A failure ends it quietly, since the
    // server may close while a test still writes; MSG_NOSIGNAL makes that an error instead of a
    // SIGPIPE that would end the test program.
    void sendRaw(const Bytes& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return;
            at += static_cast<std::size_t>(n);
        }
    }
    void sendRaw(std::string_view text) { sendRaw(Bytes(text.begin(), text.end())); }
    // Puts the length prefix on one encoded message. Tests that need broken framing or HTTP go
    // through sendRaw() instead.
    void send(const Bytes& message) { sendRaw(net::frameForStream(message)); }
    void hello(net::SeatKind kind, std::string code = "right-code",
               uint16_t version = net::PROTOCOL_VERSION) {
        send(net::encode(net::Hello{version, kind, std::move(code)}));
    }

    // The next message, or nothing when the connection ends or none comes in time.
    std::optional<net::Message> next() {
        // A message already complete in the reader comes first. Otherwise the pending bytes are
        // fed to it, and the socket is read only when none are pending. feed() tells how many
        // bytes it took; just those are erased, and the rest wait for the next round.
        for (;;) {
            if (std::optional<Bytes> message = reader_.take()) {
                // A decoded page update points into these bytes, so they must outlive this call.
                // The message stays usable only until another next() replaces them.
                last_ = std::move(*message);
                return net::decodeMessage(last_);
            }
            if (pending_.empty() && !fill()) return std::nullopt;
            pending_.erase(pending_.begin(),
                           pending_.begin() + static_cast<long>(reader_.feed(pending_)));
        }
    }
    // The next message that is not a ping.
    std::optional<net::Message> nextNotPing() {
        for (;;) {
            std::optional<net::Message> message = next();
            if (!message || !std::holds_alternative<net::Ping>(*message)) return message;
        }
    }
    // Reads until the connection ends; false if it stays open past the limit.
    bool endsWithin(std::chrono::milliseconds limit) {
        // Polls in slices of 50 ms so that the limit is checked even when nothing arrives. What
        // does arrive, such as a last bye, is thrown away; both an orderly end and a reset count
        // as the end.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            uint8_t buffer[4096];
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
        }
        return false;
    }
    std::string readAllText() {
        // Reads until the server closes or stays quiet for READ_LIMIT, and gives what came by
        // then. A server that never closed would show as a slow test, not as missing text.
        std::string text;
        uint8_t buffer[4096];
        while (waitReadable()) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(n));
        }
        return text;
    }
    // Applies page updates to `page` until one leaves it equal to `want`.
    bool pageBecomes(const TextPage& want, TextPage& page) {
        // An update may hold only changes, so every one is applied, in order, to the page the seat
        // had before. Callers pass the same page again for later updates. Pages in between are
        // passed over until the wanted one appears.
        while (std::optional<net::Message> message = nextNotPing()) {
            if (auto* update = std::get_if<net::PageUpdate>(&*message)) {
                net::applyUpdate(*update, page);
                ++updates_;
                if (page.bytes() == want.bytes()) return true;
            }
        }
        return false;
    }
    int updates() const { return updates_; }

  private:
    bool waitReadable() {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(READ_LIMIT).count())) > 0;
    }
    // False for a timeout, an end or an error alike, which next() turns into an empty result.
    bool fill() {
        if (!waitReadable()) return false;
        uint8_t buffer[8192];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        pending_.insert(pending_.end(), buffer, buffer + n);
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    net::StreamReader reader_;
    // Bytes read from the socket that the reader has not taken yet.
    Bytes pending_;
    Bytes last_;  // the message the last update's runs point into
    int updates_ = 0;
};

// Empty both when no message came and when it was of another type, so one check covers the two.
template <typename T>
std::optional<T> as(const std::optional<net::Message>& message) {
    if (!message || !std::holds_alternative<T>(*message)) return std::nullopt;
    return std::get<T>(*message);
}

// Rows and columns count from 1, so the first letter goes to column 1. The same text gives the
// same bytes each time, which lets a test build the expected page anew instead of keeping the one
// it showed.
TextPage pageWith(std::string_view text, int row = 1) {
    TextPage page;
    for (std::size_t i = 0; i < text.size(); ++i)
        page.setCell(row, static_cast<int>(i) + 1, static_cast<uint8_t>(text[i]), 0x1F);
    return page;
}

// Plays the machine's part from the test's thread: show() stands for a drawn frame, and the input
// helpers for its reads of the keyboard.
struct ServerFixture : ::testing::Test {
    ServerConfig config() {
        ServerConfig c;
        c.address = "127.0.0.1";
        // A port chosen by the system keeps tests that run side by side from wanting the same one.
        c.port = 0;
        c.code = "right-code";
        c.wake = [this] { ++wakes; };
        return c;
    }
    // A page is out before any client connects, so the first one a seat gets has known text.
    void start(ServerConfig c) {
        server = std::make_unique<SeatServer>(std::move(c));
        show(pageWith("Main menu"));
    }
    void start() { start(config()); }
    void show(const TextPage& page, int phase = 0) { server->show(pc::Frame{page, phase, 0}); }
    // What the seats gave the machine, once it has come (or the wait is over).
    void giveInputWithin(std::chrono::milliseconds limit) {
        // Stops at the first change in the event count, which may be only the first of several
        // keys, so a test that expects more calls it again. When the keys are to be ignored, it
        // runs for the whole limit and so gives them time to do harm.
        const auto until = std::chrono::steady_clock::now() + limit;
        const uint64_t before = input.events();
        while (std::chrono::steady_clock::now() < until && input.events() == before) {
            server->giveInput(input);
            std::this_thread::sleep_for(2ms);
        }
    }
    std::string keysTaken() {
        std::string keys;
        while (input.keyboard().hasKey()) keys += input.keyboard().takeKey() + "|";
        return keys;
    }
    // The keys the seats gave, once some have come (or the wait is over).
    std::string keysWithin(std::chrono::milliseconds limit) {
        // Waits for typed text, not for events, so a read that only lets a direction go does not
        // end the wait.
        const auto until = std::chrono::steady_clock::now() + limit;
        std::string keys;
        while (std::chrono::steady_clock::now() < until && keys.empty()) {
            server->giveInput(input);
            keys = keysTaken();
            std::this_thread::sleep_for(2ms);
        }
        return keys;
    }
    // Waits for the Welcome, so what the test does next happens with the seat already granted.
    Client& seated(Client& client, net::SeatKind kind) {
        client.hello(kind);
        EXPECT_TRUE(as<net::Welcome>(client.nextNotPing()));
        return client;
    }

    // The server is declared last and so destroyed first: its thread, which may still call wake
    // and count here, has been joined before the counter goes.
    std::atomic<int> wakes{0};
    pc::PcInput input{pc::MouseCellSteps{8, 8}};
    std::unique_ptr<SeatServer> server;
};

TEST_F(ServerFixture, SeatGetsTheWholePageThenItsChanges) {
    start();
    Client client(server->port());
    ASSERT_TRUE(client.connected());
    client.hello(net::SeatKind::Watcher);
    const auto welcome = as<net::Welcome>(client.nextNotPing());
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->kind, net::SeatKind::Watcher);
    TextPage seen;
    EXPECT_TRUE(client.pageBecomes(pageWith("Main menu"), seen));

    show(pageWith("Main menu, changed"), 1);
    // Reuses the page from the first update, because the changes are right only on top of what the
    // seat already holds.
    EXPECT_TRUE(client.pageBecomes(pageWith("Main menu, changed"), seen));
    EXPECT_EQ(server->seatsTaken(), 1);
}

TEST_F(ServerFixture, PlayersKeysActAsPlayerTwosBoundKeysOnlyInATwoPlayerMatch) {
    start();
    input.bindPad(2, GamepadKeys{"q", "w", "e", "a", "d", "z", "x", "c"});
    Client player(server->port());
    seated(player, net::SeatKind::Player);

    // No match runs yet, so these keys reach giveInput() and are dropped by the pad there; they
    // are not kept for the match that starts below.
    player.send(net::encode(net::Key{net::SeatControl::Up, true}));
    player.send(net::encode(net::Key{net::SeatControl::Up, false}));
    giveInputWithin(300ms);
    EXPECT_EQ(keysTaken(), "") << "the menus are the host's";

    server->playerTwoInMatch(true);
    const int wakesBefore = wakes;
    // Up comes twice with a release between, so it types twice; without that release the second
    // press would be a repeat and type nothing.
    for (net::SeatControl control : {net::SeatControl::Up, net::SeatControl::Up,
                                     net::SeatControl::DownRight, net::SeatControl::Enter}) {
        player.send(net::encode(net::Key{control, true}));
        player.send(net::encode(net::Key{control, false}));
    }
    std::string keys;
    // Four keys with a '|' after each make 8 characters. They may come over several reads, so the
    // text is gathered until it is that long or 50 rounds have passed.
    for (int i = 0; i < 50 && keys.size() < 8; ++i) {
        giveInputWithin(100ms);
        keys += keysTaken();
    }
    EXPECT_EQ(keys, "w|w|c|\r|");
    // Only growth is checked: the hub folds a burst into one wake-up, so these eight messages may
    // wake the host anything from once to eight times.
    EXPECT_GT(wakes, wakesBefore);

    Client watcher(server->port());
    seated(watcher, net::SeatKind::Watcher);
    // The match is still on, so nothing but the kind of seat keeps this key from typing "a".
    watcher.send(net::encode(net::Key{net::SeatControl::Left, true}));
    giveInputWithin(300ms);
    EXPECT_EQ(keysTaken(), "") << "a watcher's keys change nothing";
}

TEST_F(ServerFixture, WrongCodeVersionOrFullSeatsAreRefusedWithAReason) {
    ServerConfig c = config();
    // One watcher then fills the watchers' places, and the last case below finds none free.
    c.limits.watchers = 1;
    start(std::move(c));
    struct Case {
        net::SeatKind kind;
        std::string code;
        uint16_t version;
        net::ByeReason reason;
    };
    Client player(server->port());
    seated(player, net::SeatKind::Player);
    Client watcher(server->port());
    seated(watcher, net::SeatKind::Watcher);
    for (const Case& c : {
             // Both kinds of seat are full by now, so the first two cases also show the order of
             // the checks: a wrong code is answered with WrongCode, not SeatsFull, and gives away
             // nothing about the places.
             Case{net::SeatKind::Watcher, "wrong-code", net::PROTOCOL_VERSION,
                  net::ByeReason::WrongCode},
             Case{net::SeatKind::Watcher, "right-code", 99, net::ByeReason::WrongVersion},
             Case{net::SeatKind::Player, "right-code", net::PROTOCOL_VERSION,
                  net::ByeReason::PlayerSeatTaken},
             Case{net::SeatKind::Watcher, "right-code", net::PROTOCOL_VERSION,
                  net::ByeReason::SeatsFull},
         }) {
        Client client(server->port());
        client.hello(c.kind, c.code, c.version);
        const auto bye = as<net::Bye>(client.nextNotPing());
        ASSERT_TRUE(bye) << static_cast<int>(c.reason);
        EXPECT_EQ(bye->reason, c.reason);
        EXPECT_FALSE(bye->text.empty());
        EXPECT_TRUE(client.endsWithin(2000ms));
    }
    // The four refusals took no place: the player and the first watcher are still the only ones
    // counted.
    EXPECT_EQ(server->seatsTaken(), 2);
}

// A seat that reads nothing while thousands of pages go by: the host never waits for it, and
// when it reads again it catches up in a few updates, not one for each page it missed.
TEST_F(ServerFixture, SlowSeatSkipsPagesAndCatchesUpWithTheNewest) {
    start();
    // The small buffer fills soon when nobody reads, so the server must hold pages back.
    Client slow(server->port(), 16 * 1024);
    seated(slow, net::SeatKind::Watcher);
    TextPage last;
    const auto started = std::chrono::steady_clock::now();
    constexpr int PAGES = 3000;
    for (int n = 0; n < PAGES; ++n) {
        TextPage page;
        // Every cell differs from the page before. At row 1, column 1 the letter goes C, D, E for
        // n = 0, 1, 2, and the second value 1, 2, 3, up to 127 and then from 1 again. A cell left
        // out of an update would therefore show.
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            for (int column = 1; column <= SCREEN_COLUMNS; ++column)
                page.setCell(row, column, static_cast<uint8_t>('A' + (n + row + column) % 26),
                             static_cast<uint8_t>(n % 127 + 1));
        show(page);
        last = page;
    }
    // 2 s for 3000 pages is about 0.67 ms each, the building of the page included. A show() that
    // waited on the unread connection would overrun it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "the host waited for the seat";
    std::this_thread::sleep_for(100ms);
    TextPage seen;
    EXPECT_TRUE(slow.pageBecomes(last, seen));
    // Fewer than 300 updates for 3000 pages: the seat went from an old page straight to a much
    // newer one.
    EXPECT_LT(slow.updates(), PAGES / 10);
}

TEST_F(ServerFixture, GarbageAndStrangersAreRefusedAndTheSeatsPlayOn) {
    ServerConfig c = config();
    // The default of 5 s would outlast the 2000 ms in which the two silent clients below must be
    // closed.
    c.limits.handshakeMicros = 300'000;
    start(std::move(c));
    Client player(server->port());
    seated(player, net::SeatKind::Player);

    Client garbage(server->port());
    // The prefix is right, 3 bytes to follow, but those bytes are no message.
    garbage.sendRaw(Bytes{0, 0, 0, 3, 0xFF, 0xFE, 0xFD});
    const auto bye = as<net::Bye>(garbage.nextNotPing());
    ASSERT_TRUE(bye);
    EXPECT_EQ(bye->reason, net::ByeReason::Malformed);

    Client huge(server->port());
    // The prefix reads 0x007FFFFF, a message of 8388607 bytes, and one byte follows. The answer
    // must come from the length alone, without waiting for the rest.
    huge.sendRaw(Bytes{0, 0x7F, 0xFF, 0xFF, 1});
    EXPECT_EQ(as<net::Bye>(huge.nextNotPing())->reason, net::ByeReason::Malformed);

    Client keyFirst(server->port());
    // A well-formed message, refused because a Hello has to come before it.
    keyFirst.send(net::encode(net::Key{net::SeatControl::Up, true}));
    EXPECT_EQ(as<net::Bye>(keyFirst.nextNotPing())->reason, net::ByeReason::Malformed);

    Client silent(server->port());
    EXPECT_TRUE(silent.endsWithin(2000ms)) << "a connection that says nothing is closed";
    Client halfHello(server->port());
    // Promises 20 bytes and sends 2, so having said something does not keep a connection past the
    // handshake's limit.
    halfHello.sendRaw(Bytes{0, 0, 0, 20, 1, 'Q'});
    EXPECT_TRUE(halfHello.endsWithin(2000ms));

    Client flood(server->port());
    seated(flood, net::SeatKind::Watcher);
    Bytes many;
    // 400 pings at once are twice the 200 messages a second allowed. Each is valid, so only their
    // number can be the reason for the bye.
    for (int i = 0; i < 400; ++i) {
        const Bytes ping = net::frameForStream(net::encode(net::Ping{}));
        many.insert(many.end(), ping.begin(), ping.end());
    }
    flood.sendRaw(many);
    std::optional<net::Bye> floodBye;
    // Pages or pings sent before the bye are read and passed over.
    while (std::optional<net::Message> m = flood.next())
        if ((floodBye = as<net::Bye>(m))) break;
    ASSERT_TRUE(floodBye);
    EXPECT_EQ(floodBye->reason, net::ByeReason::TooMuch);

    show(pageWith("Still playing"));
    TextPage seen;
    EXPECT_TRUE(player.pageBecomes(pageWith("Still playing"), seen));
    // Only the player is left: the flooding watcher had a seat, and its place was given back.
    EXPECT_EQ(server->seatsTaken(), 1);
}

TEST_F(ServerFixture, OnlyTheWaitingConnectionsLimitIsServedAtOnce) {
    ServerConfig c = config();
    c.limits.waitingConnections = 2;
    start(std::move(c));
    Client first(server->port());
    Client second(server->port());
    // Gives the server time to accept both and count them; otherwise the third might be let in
    // ahead of them.
    std::this_thread::sleep_for(100ms);
    Client third(server->port());
    // Well under the handshake's 5 s, so an end this soon comes from the limit and not from a
    // timeout.
    EXPECT_TRUE(third.endsWithin(1000ms));
    seated(first, net::SeatKind::Watcher);  // a waiting place comes free as it sits
    std::this_thread::sleep_for(100ms);
    // The second client still waits and holds one of the two places; the first gave up its own, so
    // this one fits.
    Client fourth(server->port());
    seated(fourth, net::SeatKind::Watcher);
}

TEST_F(ServerFixture, HttpGivesThePageAndRefusesWhatIsNotOurs) {
    // No page folder is set, so "/" gives the short page and a file such as /quorx.wasm is not
    // found.
    start();
    struct Case {
        std::string request;
        std::string status;
        std::string contains;
    };
    for (const Case& c : {
             Case{"GET / HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200", "quorx --join"},
             Case{"GET /#abc HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200", "<title>"},
             Case{"GET /seat HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200", "{\"quorx\":\"host\""},
             Case{"GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404", "No such"},
             Case{"GET /.hidden.js HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404", "No such"},
             Case{"GET /quorx.wasm HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404", "No such"},
             Case{"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405", "GET"},
             Case{"HELLO THERE\r\n\r\n", "HTTP/1.1 400", "QUORX host"},
             Case{
                 "GET /other HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                 "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n",
                 "HTTP/1.1 404", "/seat"},
         }) {
        Client client(server->port());
        // Sent as raw text, since an HTTP client might tidy a path such as /../../etc/passwd
        // before it reached the server.
        client.sendRaw(c.request);
        const std::string answer = client.readAllText();
        EXPECT_TRUE(answer.starts_with(c.status)) << c.request << "\n" << answer;
        EXPECT_NE(answer.find(c.contains), std::string::npos) << c.request << "\n" << answer;
    }
}

// The server's one tick serves every seat, whenever each came: a quiet host pings them all, and
// a seat that says nothing is dropped while one that answers stays.
TEST_F(ServerFixture, QuietHostPingsEverySeatAndDropsTheOneThatSaysNothing) {
    ServerConfig c = config();
    // Both times are checked on the server's tick of 250 ms. A seat that stays silent is thus
    // pinged at about 250 and 500 ms and dropped at about 750 ms, the first tick past 700, which
    // is why at least two pings are expected below.
    c.limits.pingMicros = 100'000;
    c.limits.silenceMicros = 700'000;
    start(std::move(c));
    Client answering(server->port());
    seated(answering, net::SeatKind::Player);
    std::this_thread::sleep_for(120ms);  // the other comes at another point of the tick
    Client silent(server->port());
    seated(silent, net::SeatKind::Watcher);
    // Takes the first page out of both streams, so that what follows can be expected to be pings
    // alone.
    for (Client* each : {&answering, &silent}) {
        TextPage seen;
        ASSERT_TRUE(each->pageBecomes(pageWith("Main menu"), seen));
    }

    std::optional<net::Bye> dropped;
    int pingsHeard = 0;
    // Each round reads one message for each client. One tick serves both, so the two reads keep
    // pace, and only the client that answers has its silence ended.
    while (!dropped) {
        const std::optional<net::Message> toSilent = silent.next();
        ASSERT_TRUE(toSilent) << "the silent seat was neither pinged nor dropped";
        if (std::holds_alternative<net::Ping>(*toSilent)) ++pingsHeard;
        if (const auto* bye = std::get_if<net::Bye>(&*toSilent)) dropped = *bye;
        const std::optional<net::Message> toAnswering = answering.next();
        ASSERT_TRUE(toAnswering && std::holds_alternative<net::Ping>(*toAnswering));
        answering.send(net::encode(net::Ping{}));
    }
    EXPECT_EQ(dropped->reason, net::ByeReason::TimedOut);
    EXPECT_GE(pingsHeard, 2);
    EXPECT_TRUE(silent.endsWithin(READ_LIMIT));
    EXPECT_EQ(server->seatsTaken(), 1);
    answering.send(net::encode(net::Ping{}));
    EXPECT_TRUE(as<net::Ping>(answering.next())) << "the answering seat is still seated";
}

TEST_F(ServerFixture, EndingHostTellsEverySeatAndAPlayerMayComeBack) {
    start();
    server->playerTwoInMatch(true);
    input.bindPad(2, GamepadKeys{"q", "w", "e", "a", "d", "z", "x", "c"});
    {
        // Leaving this block closes the socket with no word to the server while Left is still
        // down, as when a joiner's program dies.
        Client player(server->port());
        seated(player, net::SeatKind::Player);
        player.send(net::encode(net::Key{net::SeatControl::Left, true}));  // held as it goes
        EXPECT_EQ(keysWithin(1000ms), "a|");
    }
    // The network's thread learns of the closed socket in its own time, so this waits up to 1 s.
    // There is one player's place, and a client that came before it was free would be refused.
    for (int i = 0; i < 100 && server->seatsTaken() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server->seatsTaken(), 0);
    Client again(server->port());
    seated(again, net::SeatKind::Player);
    // The departure and this key may reach the machine in the same giveInput(), which lets go of
    // the old direction before it gives the keys. Were Left still held, this press would count as
    // a repeat and type nothing.
    again.send(net::encode(net::Key{net::SeatControl::Left, true}));
    EXPECT_EQ(keysWithin(1000ms), "a|") << "the direction was let go when the first seat went";

    Client watcher(server->port());
    seated(watcher, net::SeatKind::Watcher);
    const auto endedAt = std::chrono::steady_clock::now();
    // Runs the destructor, which joins the network's thread. It waits at most 500 ms for the seats
    // to take their bye, so 1 s leaves room.
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - endedAt, 1s);
    for (Client* c : {&again, &watcher}) {
        std::optional<net::Bye> bye;
        // The server is gone, so this reads what had already reached the client's socket: earlier
        // pages or pings first, then the bye.
        while (std::optional<net::Message> m = c->next())
            if ((bye = as<net::Bye>(m))) break;
        ASSERT_TRUE(bye);
        EXPECT_EQ(bye->reason, net::ByeReason::HostQuit);
    }
}

}  // namespace
}  // namespace quorx::seats
