#pragma once
// A host for the machine's tests: a scripted clock that moves only when the machine waits (and
// a little at every look for events, as a real host's calls take time), events at given times,
// and a record of every wait and every page shown. No real time passes.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc_clock.h"

namespace quorx::pctest {

// Thrown when the script's time passes its limit, or a wait would last for ever.
struct ScriptEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedHost : public pc::Host {
  public:
    // One wait of the machine: from when, for how long it was allowed, and how long it took.
    struct Wait {
        uint64_t at;       // steady micros at the start
        uint64_t allowed;  // deadline - at (NO_DEADLINE: until an event)
        uint64_t lasted;
    };
    struct Shown {
        uint64_t at;
        int blinkPhase;
        uint64_t pageVersion;
    };

    static constexpr uint64_t NOON = 12 * 3600 * MICROS_PER_SECOND;

    // Each look for events (a pump that does not wait) takes this long.
    uint64_t lookStep = 20;
    uint64_t limit = NOON + 600 * MICROS_PER_SECOND;
    bool farewellHeld = false;

    // An event at a time of day (micros since midnight).
    void at(uint64_t time, std::function<void(pc::PcInput&)> event) {
        events_.emplace(time, std::move(event));
    }
    void after(uint64_t micros, std::function<void(pc::PcInput&)> event) {
        at(now_ + micros, std::move(event));
    }
    void setTime(uint64_t timeOfDay) { now_ = timeOfDay; }
    uint64_t now() const { return now_; }

    const std::vector<Wait>& waits() const { return waits_; }
    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<bool>& holds() const { return holds_; }
    int looks() const { return looks_; }
    std::optional<int> endedWith() const { return ended_; }

    // --- Host ---------------------------------------------------------------------------
    pc::MouseCellSteps mouseSteps() const override { return pc::MouseCellSteps{9, 16}; }
    // The steady clock is the time of day here, so that deadlines read plainly.
    uint64_t timeOfDayMicros() override { return now_; }
    uint64_t steadyMicros() override { return now_; }
    void pump(uint64_t deadline, pc::PcInput& input) override {
        if (deadline > now_) {
            const uint64_t start = now_;
            const uint64_t next = events_.empty() ? NO_DEADLINE : events_.begin()->first;
            const uint64_t until = std::min(deadline, std::max(next, now_));
            if (until == NO_DEADLINE) throw ScriptEnded("a wait with no deadline and no event");
            now_ = until;
            waits_.push_back(Wait{start, deadline == NO_DEADLINE ? NO_DEADLINE : deadline - start,
                                  now_ - start});
        } else {
            now_ += lookStep;
            ++looks_;
        }
        if (now_ > limit) throw ScriptEnded("the script's time ran out");
        while (!events_.empty() && events_.begin()->first <= now_) {
            auto event = std::move(events_.begin()->second);
            events_.erase(events_.begin());
            event(input);
        }
    }
    bool show(const pc::Frame& frame) override {
        shown_.push_back(Shown{frame.steadyMicros, frame.blinkPhase, frame.page.version()});
        return true;
    }
    [[noreturn]] void end(int status, const TextPage&) override {
        ended_ = status;
        throw pc::ProgramExit{status};
    }
    bool holdsFarewell() const override { return farewellHeld; }
    void holdPointer(bool held) override { holds_.push_back(held); }

  private:
    uint64_t now_ = NOON;
    std::multimap<uint64_t, std::function<void(pc::PcInput&)>> events_;
    std::vector<Wait> waits_;
    std::vector<Shown> shown_;
    std::vector<bool> holds_;
    int looks_ = 0;
    std::optional<int> ended_;
};

}  // namespace quorx::pctest
