#pragma once
// The keyboard's type-ahead buffer: 15 keys, as on the PC; keys past that are dropped.
#include <array>
#include <cstddef>

#include "platform/key_code.h"

namespace quorx::pc {

class KeyBuffer {
  public:
    static constexpr std::size_t CAPACITY = 15;

    // False (and the key dropped) when the buffer is full.
    bool push(const KeyCode& key) {
        if (count_ == CAPACITY || key.empty()) return false;
        keys_[(head_ + count_) % CAPACITY] = key;
        ++count_;
        return true;
    }
    KeyCode pop() {
        if (count_ == 0) return {};
        KeyCode key = std::move(keys_[head_]);
        head_ = (head_ + 1) % CAPACITY;
        --count_;
        return key;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { head_ = count_ = 0; }

  private:
    std::array<KeyCode, CAPACITY> keys_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace quorx::pc
