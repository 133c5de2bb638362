/*
 * Checks the order in which places for the window module are listed, that the running executable
 * can be found, and that a failed load gives status 1 and one line of error. The load tests share
 * a helper that collects the message and fails if the program callback runs.
 */
#include "app/window_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace quorx::app {
namespace {

TEST(WindowModule, LookedForWhereAnInstallPutsItThenBesideTheBinary) {
    EXPECT_EQ(windowModulePlaces("/usr/games/quorx", "../lib/x86_64-linux-gnu/quorx"),
              (std::vector<std::string>{"/usr/games/../lib/x86_64-linux-gnu/quorx/quorx-window.so",
                                        "/usr/games/quorx-window.so"}));
    // An empty install directory adds no place of its own, so one candidate is left.
    EXPECT_EQ(windowModulePlaces("/home/me/quorx/build/quorx", ""),
              std::vector<std::string>{"/home/me/quorx/build/quorx-window.so"});
    EXPECT_TRUE(windowModulePlaces("", "../lib/quorx").empty());  // nowhere to start from
}

TEST(WindowModule, TheRunningBinaryIsThisOne) {
    const std::string binary = runningBinary();
    ASSERT_FALSE(binary.empty());
    EXPECT_EQ(access(binary.c_str(), X_OK), 0) << binary;
    EXPECT_NE(binary.find("app_tests"), std::string::npos) << binary;
}

// Runs runWindowModule over `places` with the error output caught; the program must not run.
int runCaught(const std::vector<std::string>& places, std::string& error) {
    std::ostringstream caught;
    bool ran = false;
    const int status = runWindowModule([&ran](Machine&) { ran = true; }, caught, places);
    error = caught.str();
    EXPECT_FALSE(ran);
    return status;
}

TEST(WindowModule, AModuleNotThereOrNotOneIsOneLineAndStatusOne) {
    std::string error;
    EXPECT_EQ(runCaught({"/nonexistent/quorx-window.so"}, error), 1);
    EXPECT_EQ(error, "quorx: the window is not installed (quorx-window.so not found)\n");

    const std::string fake = ::testing::TempDir() + "quorx-window.so";
    std::ofstream(fake) << "not a shared object\n";
    // The missing first place is passed over; the second exists but cannot be loaded, which
    // changes the message.
    EXPECT_EQ(runCaught({"/nonexistent/quorx-window.so", fake}, error), 1);
    // Searching back from position 0 can match only at the start, so this tests the prefix and
    // leaves the rest open.
    EXPECT_EQ(error.rfind("quorx: cannot load the window: ", 0), 0u) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    std::remove(fake.c_str());
}

}  // namespace
}  // namespace quorx::app
