/*
 * Carries pages one way and seat keys the other between two threads. Each publish() overwrites the
 * last page, so a slow reader skips pages, while keys queue in order until takeInput() empties
 * them. Only takeInput() clears woken_, so the host must call it before another wake-up can come.
 */
#include "platform/seats/seat_hub.h"

namespace quorx::seats {

uint64_t SeatHub::publish(const TextPage& page, int blinkPhase) {
    const std::lock_guard lock(mutex_);
    page_ = page;
    blinkPhase_ = blinkPhase;
    const uint64_t serial = serial_.load(std::memory_order_relaxed) + 1;
    serial_.store(serial, std::memory_order_release);
    return serial;
}

void SeatHub::takeInput(Input& into) {
    into.keys.clear();
    into.playerLeft = false;
    const std::lock_guard lock(mutex_);
    // The caller's emptied vector becomes the next queue, so both keep their room from call to
    // call.
    into.keys.swap(waiting_.keys);
    into.playerLeft = waiting_.playerLeft;
    waiting_.playerLeft = false;
    woken_ = false;
}

uint64_t SeatHub::latest(uint64_t haveSerial, TextPage& page, int& blinkPhase) const {
    const std::lock_guard lock(mutex_);
    const uint64_t serial = serial_.load(std::memory_order_relaxed);
    if (serial != haveSerial) {
        page = page_;
        blinkPhase = blinkPhase_;
    }
    return serial;
}

bool SeatHub::pushKey(const net::Key& key) {
    {
        const std::lock_guard lock(mutex_);
        if (waiting_.keys.size() >= MAX_WAITING_KEYS) return false;
        waiting_.keys.push_back(key);
    }
    // wakeHost() locks the same mutex, which is not recursive, so the block above must end first.
    wakeHost();
    return true;
}

void SeatHub::playerLeft() {
    {
        const std::lock_guard lock(mutex_);
        waiting_.playerLeft = true;
    }
    wakeHost();
}

// One wake-up until the game's thread has taken what woke it: a burst of keys costs the host
// one wake-up, not one each.
void SeatHub::wakeHost() {
    {
        const std::lock_guard lock(mutex_);
        if (woken_) return;
        woken_ = true;
    }
    if (wake_) wake_();
}

}  // namespace quorx::seats
