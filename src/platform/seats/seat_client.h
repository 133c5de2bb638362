#pragma once
// A joiner's or watcher's side of a seat (doc/network.md): connects to the host over TCP, says
// hello, and keeps the host's page as its updates come, on a thread of its own (Boost.Asio,
// kept out of this header). The seat's loop (remote_seat.h) reads the page from here and sends
// the player's keys through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/messages.h"
#include "platform/text_page.h"

namespace quorx::seats {

struct ClientConfig {
    std::string host;  // a name or a numeric address
    uint16_t port = 0;
    std::string code;
    net::SeatKind kind = net::SeatKind::Player;
    std::function<void()> wake;          // a new page or the end: called from the network's thread
    uint64_t answerMicros = 5'000'000;   // the host's welcome must come within this
    uint64_t silenceMicros = 2'500'000;  // nothing heard for this long: the host is gone
    uint64_t pingMicros = 1'000'000;
};

// How the seat ended: the line that says so, and the exit status.
struct SeatEnding {
    std::string line;
    int status = 0;
};

class SeatClient {
  public:
    explicit SeatClient(ClientConfig config);
    ~SeatClient();
    SeatClient(const SeatClient&) = delete;
    SeatClient& operator=(const SeatClient&) = delete;

    // Copies the newest page into `page` if its serial is not `haveSerial`; gives the serial
    // (0 until the first page has come).
    uint64_t latest(uint64_t haveSerial, TextPage& page, int& blinkPhase) const;
    // Set once the seat has ended, for whatever reason.
    std::optional<SeatEnding> ending() const;
    // The player's key, to the host.
    void send(const net::Key& key);
    // The player leaves: the host is told, and the seat ends.
    void leave();

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace quorx::seats
