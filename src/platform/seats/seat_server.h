#pragma once
// The host's seats over the network (doc/network.md): one TCP port for the native joiners'
// length-prefixed messages, the browser page over HTTP and its seat over WebSocket. The sockets
// run on a thread of their own (Boost.Asio and Boost.Beast, kept out of this header); the
// machine's thread meets them only through the seat hub, and is woken through `wake`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/pc/seated_host.h"

namespace quorx::seats {

struct ServerLimits {
    int players = 1;
    int watchers = 8;
    int waitingConnections = 16;  // in their handshake, or HTTP
    uint64_t handshakeMicros = 5'000'000;
    uint64_t silenceMicros = 10'000'000;  // a seat heard from less often is dropped
    uint64_t pingMicros = 1'000'000;      // sent when nothing else was for this long
    int messagesPerSecond = 200;
};

struct ServerConfig {
    std::string address;  // a numeric address to listen on; empty: every address
    uint16_t port = 0;    // 0: one the system chooses (port() tells)
    std::string code;
    std::string pageFolder;      // the browser page's files; empty or missing: a short page
    std::function<void()> wake;  // ends the host's wait; called from the network's thread
    ServerLimits limits;
};

class SeatServer : public pc::Seats {
  public:
    // Listens, and starts the network's thread. Throws std::runtime_error saying what failed
    // ("cannot listen on 127.0.0.1:7000: Address already in use").
    explicit SeatServer(ServerConfig config);
    // Tells every seat that the host has ended (waiting at most a moment for them to hear it),
    // then stops the thread.
    ~SeatServer() override;
    SeatServer(const SeatServer&) = delete;
    SeatServer& operator=(const SeatServer&) = delete;

    uint16_t port() const;
    // Seats taken now (the player's and the watchers'), for tests and measurements.
    int seatsTaken() const;

    void show(const pc::Frame& frame) override;
    void giveInput(pc::PcInput& input) override;
    void playerTwoInMatch(bool playing) override;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quorx::seats
