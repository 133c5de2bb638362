#include "platform/pc/seated_host.h"

namespace quorx::pc {

// Input that came before the wait is given first and ends the wait at once; what comes during
// it wakes the host (its own wait watches the seats' wake-up) and is given after.
void SeatedHost::pump(uint64_t deadline, PcInput& input) {
    const uint64_t before = input.events();
    seats_.giveInput(input);
    host_.pump(input.events() != before ? 0 : deadline, input);
    seats_.giveInput(input);
}

void SeatedHost::end(int status, const TextPage& page) {
    host_.end(status, page);
    throw ProgramExit{status};  // never reached: a host's end does not return
}

bool SeatedHost::show(const Frame& frame) {
    seats_.show(frame);
    return host_.show(frame);
}

}  // namespace quorx::pc
