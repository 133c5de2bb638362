#include "app/command_line.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace quorx::app {
namespace {

struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::string error;
};

TEST(CommandLineTest, ArgumentsGiveTheAction) {
    const std::vector<Case> cases{
        {{}, Action::PLAY, ""},
        {{"--help"}, Action::SHOW_HELP, ""},
        {{"-h"}, Action::SHOW_HELP, ""},
        {{"--version"}, Action::SHOW_VERSION, ""},
        {{"--version", "--help"}, Action::SHOW_VERSION, ""},
        {{"--help", "--bogus"}, Action::SHOW_HELP, ""},
        {{"--bogus"}, Action::USAGE_ERROR, "unknown option '--bogus'"},
        {{"--bogus", "--help"}, Action::USAGE_ERROR, "unknown option '--bogus'"},
        {{"-V"}, Action::USAGE_ERROR, "unknown option '-V'"},
        {{"--help=yes"}, Action::USAGE_ERROR, "unknown option '--help=yes'"},
        {{"-"}, Action::USAGE_ERROR, "unknown option '-'"},
        {{"play"}, Action::USAGE_ERROR, "unexpected argument 'play'"},
        {{""}, Action::USAGE_ERROR, "unexpected argument ''"},
    };
    for (const Case& c : cases) {
        const Options options = parseCommandLine(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
        EXPECT_EQ(options.action, c.action) << shown;
        EXPECT_EQ(options.error, c.error) << shown;
        EXPECT_EQ(options.frontEnd, FrontEnd::AUTOMATIC) << shown;
    }
}

TEST(CommandLineTest, ArgvSkipsTheProgramName) {
    const char* argv[] = {"--version", "--help"};
    EXPECT_EQ(parseCommandLine(2, argv).action, Action::SHOW_HELP);
    EXPECT_EQ(parseCommandLine(1, argv).action, Action::PLAY);
}

struct Answer {
    Action action;
    int status;
    std::string out;
    std::string err;
};

TEST(CommandLineTest, AnswersGoToTheRightStream) {
    const std::string usage = usageText();
    const std::vector<Answer> answers{
        {Action::SHOW_HELP, 0, usage, ""},
        {Action::SHOW_VERSION, 0, std::string("quorx ") + QUORX_VERSION + "\n", ""},
        {Action::USAGE_ERROR, 2, "", "quorx: unknown option '--bogus'\n" + usage},
    };
    for (const Answer& a : answers) {
        Options options{.action = a.action, .error = "unknown option '--bogus'"};
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(answer(options, out, err), a.status) << static_cast<int>(a.action);
        EXPECT_EQ(out.str(), a.out) << static_cast<int>(a.action);
        EXPECT_EQ(err.str(), a.err) << static_cast<int>(a.action);
    }
}

// A stream whose every write fails, as standard output on /dev/full.
class FullDevice : public std::streambuf {
  protected:
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenIsAnErrorOfOneLine) {
    for (Action action : {Action::SHOW_HELP, Action::SHOW_VERSION}) {
        FullDevice full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(answer(Options{.action = action, .error = ""}, out, err), 1)
            << static_cast<int>(action);
        const std::string said = err.str();
        EXPECT_TRUE(said.starts_with(action == Action::SHOW_HELP
                                         ? "quorx: cannot write the help"
                                         : "quorx: cannot write the version"))
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(said.ends_with("\n"));
    }
}

TEST(CommandLineTest, UsageListsEveryOptionOnItsOwnLine) {
    const std::string usage = usageText();
    EXPECT_TRUE(usage.starts_with("Usage: quorx [OPTION]\n"));
    EXPECT_NE(usage.find("\n  -h, --help        show this help and exit\n"), std::string::npos);
    EXPECT_NE(usage.find("\n      --version     show the version and exit\n"), std::string::npos);
}

TEST(CommandLineTest, VersionIsThreeNumbers) {
    const std::string version = versionText();
    ASSERT_TRUE(version.starts_with("quorx "));
    int dots = 0;
    for (char c : version.substr(6, version.size() - 7)) {
        if (c == '.') {
            ++dots;
        } else {
            EXPECT_TRUE(c >= '0' && c <= '9') << version;
        }
    }
    EXPECT_EQ(dots, 2) << version;
    EXPECT_TRUE(version.ends_with("\n"));
}

}  // namespace
}  // namespace quorx::app
