/*
 * Runs writeBounded() against a real pipe, once with room for all the bytes and once with more
 * than the pipe holds and nobody reading.
 */
#include "platform/terminal/bounded_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace quorx::terminal {
namespace {

// 20 ms without progress or 100 ms in all, so that the test that gives up stays quick; there the
// stall limit is the one that ends the write.
constexpr WriteLimit SHORT{20'000, 100'000};

class Pipe {
  public:
    Pipe() {
        // Marks both ends as not open, so the destructor closes neither.
        if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        for (int fd : ends_)
            if (fd >= 0) close(fd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int reader() const { return ends_[0]; }
    int writer() const { return ends_[1]; }
    std::string readAvailable() const {
        // The writing end is still open, so an emptied pipe gives no end of file: a blocking read
        // would hang here, a non-blocking one fails and ends the loop.
        fcntl(reader(), F_SETFL, fcntl(reader(), F_GETFL) | O_NONBLOCK);
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = read(reader(), buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        return got;
    }

  private:
    int ends_[2];
};

TEST(BoundedWrite, WritesEverythingThereIsRoomFor) {
    Pipe pipe;
    const std::string text = "leave sequence";
    EXPECT_TRUE(writeBounded(pipe.writer(), text.data(), text.size(), SHORT));
    EXPECT_EQ(pipe.readAvailable(), text);
}

// Nobody reads: what fits goes, the rest is given up, and a blocking descriptor is blocking
// again afterwards (the shell shares it).
TEST(BoundedWrite, GivesUpOnADescriptorNobodyReadsAndLeavesItsModeAsItWas) {
    Pipe pipe;
    const long capacity = fcntl(pipe.writer(), F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    // Twice what the pipe holds, so a part is bound to be left over: with a capacity of 65536,
    // 131072 bytes are offered and 65536 are expected back below.
    const std::string flood(static_cast<std::size_t>(capacity) * 2, 'x');
    EXPECT_FALSE(writeBounded(pipe.writer(), flood.data(), flood.size(), SHORT));
    EXPECT_EQ(fcntl(pipe.writer(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(pipe.readAvailable().size(), static_cast<std::size_t>(capacity));
}

}  // namespace
}  // namespace quorx::terminal
