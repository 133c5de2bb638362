#pragma once
// Where the game's thread and the network's thread meet: the newest page (with its blink
// phase), and the player seat's keys on their way to the machine. Everything under one lock,
// held only to copy; the game's thread never waits for the network.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/net/messages.h"
#include "platform/text_page.h"

namespace quorx::seats {

class SeatHub {
  public:
    // Keys waiting for the machine past this many are dropped (the machine's own buffer holds
    // 15; a seat within its rate limit never comes near).
    static constexpr std::size_t MAX_WAITING_KEYS = 64;

    // `wake` ends the host's wait (an eventfd's write, an SDL event): called from the network's
    // thread when input is waiting.
    explicit SeatHub(std::function<void()> wake) : wake_(std::move(wake)) {}

    // --- the game's thread ------------------------------------------------------------------
    // The page the machine shows now; gives its serial number, which grows with each.
    uint64_t publish(const TextPage& page, int blinkPhase);
    struct Input {
        std::vector<net::Key> keys;
        bool playerLeft = false;  // the player's seat went: let its direction go
    };
    // Takes what has come (into `into`, whose room is kept from call to call).
    void takeInput(Input& into);

    // --- the network's thread ---------------------------------------------------------------
    // Copies the newest page into `page` if its serial is not `haveSerial`; gives the serial.
    uint64_t latest(uint64_t haveSerial, TextPage& page, int& blinkPhase) const;
    // The newest page's serial, without the lock: whether latest() would copy.
    uint64_t serial() const { return serial_.load(std::memory_order_acquire); }
    // A key of the player's seat; false when too many are waiting.
    bool pushKey(const net::Key& key);
    void playerLeft();

  private:
    void wakeHost();

    std::function<void()> wake_;
    mutable std::mutex mutex_;
    TextPage page_;
    int blinkPhase_ = 0;
    std::atomic<uint64_t> serial_{0};  // written under the lock
    Input waiting_;
    bool woken_ = false;  // a wake-up is on its way and not yet taken
};

}  // namespace quorx::seats
