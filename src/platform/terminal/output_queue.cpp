/*
 * Sends the queued bytes in order, moving sent_ past each accepted part, until all are out or the
 * terminal takes no more.
 */
#include "platform/terminal/output_queue.h"

namespace quorx::terminal {

bool OutputQueue::flush(const Tty& tty) {
    while (!empty()) {
        const WriteResult wrote = tty.writeSome(std::string_view(bytes_).substr(sent_));
        if (wrote.gone) return false;
        if (wrote.count == 0) return true;
        sent_ += wrote.count;
    }
    clear();
    return true;
}

}  // namespace quorx::terminal
