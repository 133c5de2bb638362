#pragma once
// When a joiner pings the host and when it gives the host up (doc/network.md, Liveness): it
// says Ping after 4 s of saying nothing (the host, which hears every seat, drops a seat after
// 10 s of silence), and ends once it has heard nothing for 2.5 s (the host pings every second).
// Pure: the front end tells it the steady clock's time of what it sent and heard.
#include <cstdint>

namespace quorx::seat {

constexpr uint64_t PING_AFTER_MICROS = 4'000'000;
constexpr uint64_t HOST_GONE_AFTER_MICROS = 2'500'000;

class Liveness {
  public:
    explicit Liveness(uint64_t nowMicros) : sentAt_(nowMicros), heardAt_(nowMicros) {}

    void sent(uint64_t nowMicros) { sentAt_ = nowMicros; }
    void heard(uint64_t nowMicros) { heardAt_ = nowMicros; }
    bool pingDue(uint64_t nowMicros) const { return nowMicros - sentAt_ >= PING_AFTER_MICROS; }
    bool hostGone(uint64_t nowMicros) const {
        return nowMicros - heardAt_ >= HOST_GONE_AFTER_MICROS;
    }
    // When either next falls due, on the same clock: the latest a front end's wait may end.
    uint64_t nextDeadline() const {
        const uint64_t ping = sentAt_ + PING_AFTER_MICROS;
        const uint64_t gone = heardAt_ + HOST_GONE_AFTER_MICROS;
        return ping < gone ? ping : gone;
    }

  private:
    uint64_t sentAt_;
    uint64_t heardAt_;
};

}  // namespace quorx::seat
