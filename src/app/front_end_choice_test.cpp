/*
 * Checks the choice of front end as a table, then the two display variables, then --window from
 * the parser's side. None of it needs a terminal or a display, since the functions take what they
 * need as arguments.
 */
#include "app/front_end_choice.h"

#include <gtest/gtest.h>

namespace quorx::app {
namespace {

TEST(FrontEndTest, WindowWhenAskedOrWhenThereIsNoTerminalButADisplay) {
    struct Case {
        FrontEndRequest requested;
        bool onTerminal, displayThere;
        Shown shown;
    };
    for (const Case c : {
             // With no request, a display matters only when there is no terminal: of these four
             // rows the third alone gives the window. A request wins even where no display is
             // there.
             Case{FrontEndRequest::AUTOMATIC, true, true, Shown::TERMINAL},
             Case{FrontEndRequest::AUTOMATIC, true, false, Shown::TERMINAL},
             Case{FrontEndRequest::AUTOMATIC, false, true, Shown::WINDOW},
             Case{FrontEndRequest::AUTOMATIC, false, false, Shown::TERMINAL},
             Case{FrontEndRequest::WINDOW, true, true, Shown::WINDOW},
             Case{FrontEndRequest::WINDOW, true, false, Shown::WINDOW},
             Case{FrontEndRequest::WINDOW, false, false, Shown::WINDOW},
         }) {
        EXPECT_EQ(chooseFrontEnd(c.requested, c.onTerminal, c.displayThere), c.shown)
            << static_cast<int>(c.requested) << c.onTerminal << c.displayThere;
    }
}

TEST(FrontEndTest, ADisplayIsNamedByEitherVariable) {
    EXPECT_TRUE(displayNamed(":0", nullptr));
    EXPECT_TRUE(displayNamed(nullptr, "wayland-0"));
    // A variable that is set but empty counts as not set, so the other one decides.
    EXPECT_TRUE(displayNamed("", "wayland-0"));
    EXPECT_FALSE(displayNamed("", ""));
    EXPECT_FALSE(displayNamed(nullptr, nullptr));
}

TEST(FrontEndTest, WindowOptionChoosesTheWindowAndGoesOnReading) {
    std::vector<std::string_view> arguments{"--window"};
    Options options = parseCommandLine(arguments);
    EXPECT_EQ(options.action, Action::PLAY);
    EXPECT_EQ(options.frontEndRequest, FrontEndRequest::WINDOW);
    // --window leaves the action at PLAY, so reading goes on and --version still decides the run.
    arguments = {"--window", "--version"};
    EXPECT_EQ(parseCommandLine(arguments).action, Action::SHOW_VERSION);
    // The short name is blank in this row, so six spaces come before the long one.
    EXPECT_NE(usageText().find("\n      --window      play in a window of its own"),
              std::string::npos);
}

}  // namespace
}  // namespace quorx::app
