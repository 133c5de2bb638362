#include "platform/terminal/escape_codes.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace quorx::terminal {
namespace {

// The private modes a sequence sets ('h') or resets ('l'), in order.
std::vector<std::string> modes(const std::string& s, char action) {
    std::vector<std::string> found;
    std::regex mode(std::string("\x1b\\[\\?([0-9]+)") + action);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), mode); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(EscapeCodes, LeavingResetsEveryModeOfEnteringInReverseOrder) {
    std::vector<std::string> set = modes(enterSequence(true), 'h');
    std::vector<std::string> reset = modes(leaveSequence(false), 'l');
    std::vector<std::string> expected(set.rbegin(), set.rend());
    expected.insert(expected.begin(), "2026");  // a frame cut short by a signal ends first
    EXPECT_EQ(reset, expected);
    EXPECT_EQ(modes(enterSequence(true), 'l'), std::vector<std::string>{"25"});  // cursor hidden
    EXPECT_EQ(modes(leaveSequence(false), 'h'), std::vector<std::string>{"25"});
}

TEST(EscapeCodes, LeavingFirstCancelsASequenceThatAFrameCutShortLeftOpen) {
    for (bool kitty : {false, true})
        EXPECT_EQ(leaveSequence(kitty).rfind("\x18\x1b[?2026l", 0), 0u);
}

TEST(EscapeCodes, WithoutTheMouseNoMouseModeIsSet) {
    EXPECT_EQ(modes(enterSequence(false), 'h'), (std::vector<std::string>{"1049"}));
    const std::vector<std::string> withMouse = modes(enterSequence(true), 'h');
    EXPECT_EQ(withMouse, (std::vector<std::string>{"1049", "1003", "1006"}));
}

// A frame without UTF-8 draws its lines with the line-drawing set in G0; taking the terminal
// and giving it back, however the game ends, leave ASCII there.
TEST(EscapeCodes, EnteringAndLeavingPutAsciiInG0) {
    EXPECT_NE(enterSequence(false).find("\x1b(B"), std::string::npos);
    for (bool kitty : {false, true}) {
        const std::string leave = leaveSequence(kitty);
        ASSERT_NE(leave.find("\x1b(B"), std::string::npos);
        EXPECT_GT(leave.find("\x1b(B"), leave.find("\x18")) << "after the cut-short sequence";
    }
}

TEST(EscapeCodes, KittyFlagsArePoppedOnlyWhenPushed) {
    EXPECT_EQ(leaveSequence(false).find(KITTY_POP), std::string::npos);
    std::string leave = leaveSequence(true);
    // Popped while still on the alternate screen, whose flag stack they were pushed on.
    ASSERT_NE(leave.find(KITTY_POP), std::string::npos);
    EXPECT_LT(leave.find(KITTY_POP), leave.find("\x1b[?1049l"));
}

}  // namespace
}  // namespace quorx::terminal
