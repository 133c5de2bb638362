#pragma once
// A native joiner's connection to the host (doc/network.md): TCP with each message after its
// length, on a thread of its own (Boost.Asio, kept out of this header). The seat's loop
// (platform/seat/seat_loop.h) takes the messages from here and sends through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/seat/seat_loop.h"

namespace quorx::seats {

class TcpSeatLink : public seat::SeatLink {
  public:
    // Messages that wait for the seat's loop: past this many the link reads no more until the
    // loop takes some, so a screen that falls behind slows the host's sending to it (and the
    // host skips pages) rather than filling this side's memory.
    static constexpr std::size_t MAX_WAITING = 64;

    // Connects to host:port within `connectMicros`, then reads on its own thread, calling `wake`
    // when a message comes or the connection ends. Throws std::runtime_error saying why it could
    // not connect ("cannot reach the host at 10.0.0.2:7000: Connection refused").
    TcpSeatLink(const std::string& host, uint16_t port, std::function<void()> wake,
                uint64_t connectMicros = 5'000'000);
    // Sends what is still queued (a moment at most), then closes.
    ~TcpSeatLink() override;
    TcpSeatLink(const TcpSeatLink&) = delete;
    TcpSeatLink& operator=(const TcpSeatLink&) = delete;

    void send(net::ByteView message) override;
    bool take(net::Bytes& message) override;
    bool broken() const override;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace quorx::seats
