#pragma once
// A joiner's front end: where a seat shows the host's page and takes its player's keys. The
// terminal, the window and the browser page each give one; the seat's loop (the same for all)
// runs over it. Every call but wake() comes from the seat's own thread.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/net/messages.h"
#include "platform/text_page.h"

namespace quorx::net {

// What the player at a seat did.
struct SeatEvent {
    enum class Type {
        Control,  // a direction or Enter, pressed or released
        Leave,    // Escape, Ctrl+C, the window closed: the seat ends
    };
    Type type = Type::Leave;
    SeatControl control = SeatControl::Enter;
    bool down = true;
};

class RemoteScreen {
  public:
    static constexpr uint64_t NO_DEADLINE = UINT64_MAX;
    virtual ~RemoteScreen() = default;

    // Shows the host's page as it stands, with the host's blink phase. False when it cannot be
    // shown now (output still draining): offered again later.
    virtual bool show(const TextPage& page, int blinkPhase) = 0;
    // Waits until the player does something, wake() is called or the steady clock (in
    // microseconds, system_clock.h) reaches `deadline`; adds what the player did to `events`.
    virtual void pump(uint64_t deadline, std::vector<SeatEvent>& events) = 0;
    // Ends a pump() that waits: safe from any thread (the network's).
    virtual void wake() = 0;
    // The seat is over: the screen is put back as it was and `line` (why it ended) is shown
    // where the player sees it. Called once, last.
    virtual void close(std::string_view line) = 0;
};

}  // namespace quorx::net
