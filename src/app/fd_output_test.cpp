/*
 * Checks FdOutput against real descriptors: a pipe read back for the bytes, and a full device for
 * the error.
 */
#include "app/fd_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace quorx::app {
namespace {

TEST(FdOutput, WritesWhatTheStreamIsGivenAndFailsWithWrite) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    {
        FdOutput buffer(pipeFds[1]);
        std::ostream out(&buffer);
        out << "quorx " << 1 << '.' << 0 << "\n" << std::flush;
        EXPECT_TRUE(out);
    }
    close(pipeFds[1]);
    // Zeroed and longer than the 10 bytes expected, so the text ends in a null for the comparison
    // below.
    char got[32] = {};
    EXPECT_EQ(read(pipeFds[0], got, sizeof got), 10);
    EXPECT_EQ(std::string(got), "quorx 1.0\n");
    close(pipeFds[0]);

    // On Linux every write to this device fails with ENOSPC, which must still be in errno after
    // the stream has failed.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    FdOutput buffer(full);
    std::ostream out(&buffer);
    errno = 0;
    out << "text" << std::flush;
    EXPECT_FALSE(out);
    EXPECT_EQ(errno, ENOSPC);
    close(full);
}

}  // namespace
}  // namespace quorx::app
