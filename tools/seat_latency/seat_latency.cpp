// How long a player seat's key takes to turn snake 2 where the seat sees it: a joiner of its own
// over loopback TCP (doc/network.md) that, in a match of two players that the host runs, sends
// a direction across snake 2's heading, towards the middle of the field, and times it from the
// Key's send to the first page update in which snake 2's head has stepped that way; and the
// host's step (the time between the updates that move snake 2). Prints each turn, then the
// median and the largest, and whether every turn came within one step plus 5 ms.
// Usage: seat_latency ADDRESS:PORT CODE [TURNS]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/messages.h"
#include "platform/net/page_update.h"
#include "platform/net/stream_framing.h"

namespace {

using namespace quorx;
using Clock = std::chrono::steady_clock;

constexpr uint8_t BLOCK = 0xDB;
constexpr int SNAKE_2_COLOUR = 12;  // bright red, its colour unless changed in Colors
constexpr double ALLOWANCE_MS = 5.0;

struct Cell {
    int row = 0, column = 0;  // board cell: a screen row, two screen columns
    bool operator==(const Cell&) const = default;
};

double millisSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class Link {
  public:
    Link(const std::string& address, int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        if (fd_ < 0 || inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1 ||
            connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            std::perror("seat_latency: connect");
            std::exit(1);
        }
        const int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Link() { close(fd_); }
    void send(const net::Bytes& message) {
        const net::Bytes framed = net::frameForStream(message);
        if (write(fd_, framed.data(), framed.size()) != static_cast<ssize_t>(framed.size())) {
            std::perror("seat_latency: write");
            std::exit(1);
        }
    }
    // The next message, waiting at most timeoutMs; nothing on a timeout.
    std::optional<net::Bytes> receive(int timeoutMs) {
        for (;;) {
            if (auto m = reader_.take()) return m;
            if (have_ > 0) {
                const std::size_t used = reader_.feed(net::ByteView(buffer_ + at_, have_));
                at_ += used;
                have_ -= used;
                if (reader_.failed()) fail("the host's stream is not the protocol");
                continue;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
            const ssize_t n = read(fd_, buffer_, sizeof buffer_);
            if (n <= 0) fail("the host closed the connection");
            at_ = 0;
            have_ = static_cast<std::size_t>(n);
        }
    }
    [[noreturn]] static void fail(const char* why) {
        std::fprintf(stderr, "seat_latency: %s\n", why);
        std::exit(1);
    }

  private:
    int fd_ = -1;
    net::StreamReader reader_;
    uint8_t buffer_[65536];
    std::size_t at_ = 0, have_ = 0;
};

// Snake 2's board cells on a page.
std::vector<Cell> snakeCells(const TextPage& page) {
    std::vector<Cell> cells;
    for (int row = 2; row <= 23; ++row)
        for (int column = 2; column <= 39; ++column) {
            const int left = 2 * column - 1;
            const auto isSnake = [&](int c) {
                return page.character(row, c) == BLOCK &&
                       (page.attribute(row, c) & 0x0F) == SNAKE_2_COLOUR;
            };
            if (isSnake(left) && isSnake(left + 1)) cells.push_back({row, column});
        }
    return cells;
}

// Follows snake 2's head by the cells its trail gains from one update to the next.
struct Follower {
    std::vector<Cell> seen;
    std::vector<Cell> heads;
    std::vector<Clock::time_point> stepTimes;
    bool update(const TextPage& page, Clock::time_point at) {
        const std::vector<Cell> now = snakeCells(page);
        // A trail that lost cells is a new round's: follow the snake from its start again.
        if (!seen.empty() && now.size() < seen.size()) {
            seen.clear();
            heads.clear();
        }
        bool moved = false;
        for (const Cell& c : now)
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
                seen.push_back(c);
                heads.push_back(c);
                moved = true;
            }
        if (moved) stepTimes.push_back(at);
        return moved;
    }
    std::optional<Cell> heading() const {
        if (heads.size() < 3) return std::nullopt;
        const Cell& a = heads[heads.size() - 3];
        const Cell& b = heads[heads.size() - 2];
        const Cell& c = heads.back();
        const Cell d1{b.row - a.row, b.column - a.column}, d2{c.row - b.row, c.column - b.column};
        if (!(d1 == d2) || std::abs(d2.row) + std::abs(d2.column) != 1) return std::nullopt;
        return d2;
    }
};

net::SeatControl controlFor(const Cell& d) {
    if (d.row < 0) return net::SeatControl::Up;
    if (d.row > 0) return net::SeatControl::Down;
    return d.column < 0 ? net::SeatControl::Left : net::SeatControl::Right;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: seat_latency ADDRESS:PORT CODE [TURNS]\n");
        return 2;
    }
    const std::string target = argv[1];
    const auto colon = target.rfind(':');
    if (colon == std::string::npos) return 2;
    const int turns = argc > 3 ? std::atoi(argv[3]) : 20;
    Link link(target.substr(0, colon), std::atoi(target.c_str() + colon + 1));
    link.send(net::encode(net::Hello{net::PROTOCOL_VERSION, net::SeatKind::Player, argv[2]}));

    TextPage page;
    Follower follower;
    std::vector<double> latencies;
    Cell wanted;           // the turn asked for
    bool waiting = false;  // and not yet seen
    Clock::time_point sentAt;
    Clock::time_point sendAt;  // the Key waits for a random point of the step
    bool scheduled = false;
    int movesSinceSent = 0;
    int atNextStep = 0;  // turns seen at the first step after their Key
    unsigned random = 12345;
    auto lastPing = Clock::now();
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (static_cast<int>(latencies.size()) < turns && Clock::now() < deadline) {
        if (millisSince(lastPing) > 500) {
            link.send(net::encode(net::Ping{}));
            lastPing = Clock::now();
        }
        // No step for a second: a round is over; Enter closes its window.
        if (!follower.stepTimes.empty() && millisSince(follower.stepTimes.back()) > 1000) {
            link.send(net::encode(net::Key{net::SeatControl::Enter, true}));
            link.send(net::encode(net::Key{net::SeatControl::Enter, false}));
            follower.stepTimes.push_back(Clock::now());
            waiting = false;
            scheduled = false;
        }
        if (scheduled && Clock::now() >= sendAt) {
            scheduled = false;
            sentAt = Clock::now();
            link.send(net::encode(net::Key{controlFor(wanted), true}));
            link.send(net::encode(net::Key{controlFor(wanted), false}));
            lastPing = sentAt;
            movesSinceSent = 0;
        }
        const int timeout =
            scheduled ? std::max(0, static_cast<int>(-millisSince(sendAt)) + 1) : 100;
        const std::optional<net::Bytes> bytes = link.receive(std::min(timeout, 100));
        if (!bytes) continue;
        const auto now = Clock::now();
        const std::optional<net::Message> m = net::decodeMessage(*bytes);
        if (!m) Link::fail("a message that is not the protocol");
        if (const auto* bye = std::get_if<net::Bye>(&*m)) Link::fail(bye->text.c_str());
        const auto* update = std::get_if<net::PageUpdate>(&*m);
        if (update == nullptr) continue;
        net::applyUpdate(*update, page);
        if (!follower.update(page, now)) continue;
        const std::optional<Cell> heading = follower.heading();
        if (waiting && !scheduled) {
            ++movesSinceSent;
            const Cell& b = follower.heads[follower.heads.size() - 2];
            const Cell& c = follower.heads.back();
            if (c.row - b.row == wanted.row && c.column - b.column == wanted.column) {
                latencies.push_back(
                    std::chrono::duration<double, std::milli>(now - sentAt).count());
                atNextStep += movesSinceSent == 1;
                std::printf("turn %zu: %.2f ms, at step %d after the key\n", latencies.size(),
                            latencies.back(), movesSinceSent);
                waiting = false;
            }
            continue;
        }
        if (!heading) continue;
        // Across the heading, towards the middle of the field (rows 2-23, columns 2-39).
        const Cell& head = follower.heads.back();
        const Cell turn = heading->row != 0 ? Cell{0, head.column < 20 ? 1 : -1}
                                            : Cell{head.row < 13 ? 1 : -1, 0};
        wanted = turn;
        waiting = true;
        // Somewhere in the step to come, as a player's key falls: 10-90 % of the last step.
        const double last =
            std::chrono::duration<double, std::milli>(
                follower.stepTimes.back() - follower.stepTimes[follower.stepTimes.size() - 2])
                .count();
        random = random * 1103515245u + 12345u;
        const double into = last * (0.1 + 0.8 * ((random >> 8) % 1000) / 1000.0);
        sendAt = now + std::chrono::microseconds(static_cast<int64_t>(into * 1000));
        scheduled = true;
    }
    link.send(net::encode(net::Bye{net::ByeReason::Left, {}}));
    std::vector<double> steps;
    for (std::size_t i = 1; i < follower.stepTimes.size(); ++i)
        steps.push_back(std::chrono::duration<double, std::milli>(follower.stepTimes[i] -
                                                                  follower.stepTimes[i - 1])
                            .count());
    if (latencies.empty()) Link::fail("no turn measured (is a match of two players running?)");
    const double step = median(steps);
    const double worst = *std::max_element(latencies.begin(), latencies.end());
    std::printf(
        "turns %zu: median %.2f ms, largest %.2f ms; the host's step %.2f ms (median); "
        "%d of them at the first step after the key\n",
        latencies.size(), median(latencies), worst, step, atNextStep);
    const bool within = worst <= step + ALLOWANCE_MS;
    std::printf("%s: every turn within one step + %.0f ms (%.2f ms)\n", within ? "PASS" : "OVER",
                ALLOWANCE_MS, step + ALLOWANCE_MS);
    return within ? 0 : 1;
}
