/*
 * Passes a stream's characters to the descriptor as they come, looping until write(2) has taken
 * them all or fails; a short count then makes the stream fail.
 */
#include "app/fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace quorx::app {

std::streamsize FdOutput::xsputn(const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        const ssize_t n = write(fd_, text + done, static_cast<std::size_t>(count - done));
        // A signal came before anything was written: try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

FdOutput::int_type FdOutput::overflow(int_type c) {
    // An eof carries no character to write, and the answer must not be eof, which would mean
    // failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

}  // namespace quorx::app
