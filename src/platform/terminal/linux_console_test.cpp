/*
 * Checks the bit translation with a table of kernel bytes, and the console reads with descriptors
 * that are no console, so that no real console is needed to run it.
 */
#include "platform/terminal/linux_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/key_code.h"

namespace quorx::terminal {
namespace {

// Being constexpr, it lets pairs joined with |, which are int, go into uint8_t fields within
// braces: the compiler sees that the constants fit.
constexpr uint8_t bit(int kg) {
    return static_cast<uint8_t>(1 << kg);
}

TEST(LinuxConsole, KernelShiftBitsToThePcs) {
    struct Case {
        const char* what;
        uint8_t kernel;
        uint8_t pc;
    };
    const Case cases[] = {
        {"nothing", 0, 0},
        {"plain Shift counts as left", bit(KG_SHIFT), SHIFT_BIT_LEFT},
        {"ShiftL", bit(KG_SHIFTL), SHIFT_BIT_LEFT},
        {"ShiftR", bit(KG_SHIFTR), SHIFT_BIT_RIGHT},
        {"ShiftL and ShiftR", bit(KG_SHIFTL) | bit(KG_SHIFTR), SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT},
        {"Shift and ShiftR", bit(KG_SHIFT) | bit(KG_SHIFTR), SHIFT_BIT_LEFT | SHIFT_BIT_RIGHT},
        {"Ctrl", bit(KG_CTRL), SHIFT_BIT_CTRL},
        {"CtrlL", bit(KG_CTRLL), SHIFT_BIT_CTRL},
        {"CtrlR", bit(KG_CTRLR), SHIFT_BIT_CTRL},
        {"Alt", bit(KG_ALT), SHIFT_BIT_ALT},
        {"AltGr", bit(KG_ALTGR), SHIFT_BIT_ALT},
        {"Ctrl and Alt", bit(KG_CTRL) | bit(KG_ALT), SHIFT_BIT_CTRL | SHIFT_BIT_ALT},
        {"everything", 0xFF, 0x0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pcShiftStateFromLinux(c.kernel), c.pc);
    }
}

// The pipe's end is an open descriptor and -1 is none at all; both must give nullopt, not a state
// of 0, which would mean that no key is held.
TEST(LinuxConsole, NoStateFromWhatIsNoVirtualConsole) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_EQ(readLinuxShiftState(fds[0]), std::nullopt);
    EXPECT_EQ(readLinuxShiftState(-1), std::nullopt);
    EXPECT_EQ(readLinuxFontMap(fds[0]), std::nullopt);
    EXPECT_EQ(readLinuxFontMap(-1), std::nullopt);
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace quorx::terminal
