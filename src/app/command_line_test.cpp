/*
 * Runs the parser and the answers on tables of arguments and compares whole results, the wording
 * of the errors included. Plain options, network options that are right and network options that
 * are wrong each have a table, and the last shares its row type with the first. The answers go to
 * string streams, or to a buffer that refuses every write, so nothing reaches the real output. A
 * change to an error's text in the parser has to be made here too.
 */
#include "app/command_line.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace quorx::app {
namespace {

// Used for the plain options and for the wrong network arguments. The views point at string
// literals, so they stay valid while the tables are copied about.
struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::string error;
};

TEST(CommandLineTest, ArgumentsGiveTheAction) {
    // The pairs show that the first deciding argument wins whichever way round they stand.
    // "--help=yes" shows that names are matched whole, with no "=" form, and the last three rows
    // show that a leading dash alone separates an unknown option from an unexpected argument.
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
        // The first case has no arguments, so there is no element 0 to name it by.
        const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
        EXPECT_EQ(options.action, c.action) << shown;
        EXPECT_EQ(options.error, c.error) << shown;
        // No case here holds --window, so the request must keep its default, after an error as
        // well.
        EXPECT_EQ(options.frontEndRequest, FrontEndRequest::AUTOMATIC) << shown;
    }
}

TEST(CommandLineTest, ArgvSkipsTheProgramName) {
    // The first element stands where the program's name would: if it were read, the answer would
    // be SHOW_VERSION. A count of 1 leaves nothing to read and gives PLAY.
    const char* argv[] = {"--version", "--help"};
    EXPECT_EQ(parseCommandLine(2, argv).action, Action::SHOW_HELP);
    EXPECT_EQ(parseCommandLine(1, argv).action, Action::PLAY);
}

// What answer must return and write; the stream that is not meant to be used is expected to stay
// empty.
struct Answer {
    Action action;
    int status;
    std::string out;
    std::string err;
};

TEST(CommandLineTest, AnswersGoToTheRightStream) {
    // Taken from the function itself, so this test checks where the text goes and not how it is
    // worded.
    const std::string usage = usageText();
    const std::vector<Answer> answers{
        {Action::SHOW_HELP, 0, usage, ""},
        {Action::SHOW_VERSION, 0, std::string("quorx ") + QUORX_VERSION + "\n", ""},
        {Action::USAGE_ERROR, 2, "", "quorx: unknown option '--bogus'\n" + usage},
    };
    for (const Answer& a : answers) {
        // The error is filled in for help and version as well, to show that they do not print it.
        Options options{.action = a.action, .error = "unknown option '--bogus'", .network = {}};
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
    // Single characters come through here and blocks through xsputn, so both have to fail. Neither
    // sets errno, as no system call is made.
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenIsAnErrorOfOneLine) {
    for (Action action : {Action::SHOW_HELP, Action::SHOW_VERSION}) {
        // Made anew for each action, because a stream that has failed stays failed.
        FullDevice full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(answer(Options{.action = action, .error = "", .network = {}}, out, err), 1)
            << static_cast<int>(action);
        const std::string said = err.str();
        // Only the beginning is compared, since a reason may follow it.
        EXPECT_TRUE(said.starts_with(action == Action::SHOW_HELP
                                         ? "quorx: cannot write the help"
                                         : "quorx: cannot write the version"))
            << said;
        // One newline means that the usage text was not added, as it is for a usage error.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(said.ends_with("\n"));
    }
}

TEST(CommandLineTest, UsageListsEveryOptionOnItsOwnLine) {
    const std::string usage = usageText();
    EXPECT_TRUE(usage.starts_with("Usage: quorx [OPTION]\n"));
    // The leading newline ties the row to the start of a line, and the exact spaces pin helpLine's
    // column: "    --version" is 13 characters, padded by 3, then 2 more before the help.
    EXPECT_NE(usage.find("\n  -h, --help        show this help and exit\n"), std::string::npos);
    EXPECT_NE(usage.find("\n      --version     show the version and exit\n"), std::string::npos);
}

TEST(CommandLineTest, VersionIsThreeNumbers) {
    const std::string version = versionText();
    // An assertion that ends the test, so that the substr below is not tried on a text too short
    // for it.
    ASSERT_TRUE(version.starts_with("quorx "));
    int dots = 0;
    // Skips the 6 characters of "quorx " and drops the final newline: "quorx 1.0.0\n" has 12
    // characters, and 12 - 7 leaves the 5 of "1.0.0".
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

namespace quorx::app {
namespace {

// There is no error field: these arguments must all be accepted, so the network's fields and the
// front end are compared instead.
struct NetworkCase {
    std::vector<std::string_view> arguments;
    NetworkRole role;
    std::string address;
    uint16_t port;
    std::string code;
    FrontEndRequest frontEndRequest;
};

TEST(CommandLineTest, NetworkOptionsTakeTheirArguments) {
    // Covers both ends of a host's port range, 0 and 65535, and --code standing before its --host.
    // The bracketed address must be stored without its brackets, and --window must not disturb the
    // options around it.
    const std::vector<NetworkCase> cases{
        {{"--host", "7000"}, NetworkRole::HOST, "", 7000, "", FrontEndRequest::AUTOMATIC},
        {{"--host", "127.0.0.1:0", "--code", "a-b.c_9"},
         NetworkRole::HOST,
         "127.0.0.1",
         0,
         "a-b.c_9",
         FrontEndRequest::AUTOMATIC},
        {{"--code", "x", "--window", "--host", "[::1]:65535"},
         NetworkRole::HOST,
         "::1",
         65535,
         "x",
         FrontEndRequest::WINDOW},
        {{"--join", "host.lan:7000", "amber-otter"},
         NetworkRole::JOIN,
         "host.lan",
         7000,
         "amber-otter",
         FrontEndRequest::AUTOMATIC},
        {{"--window", "--watch", "10.0.0.2:1", "Q"},
         NetworkRole::WATCH,
         "10.0.0.2",
         1,
         "Q",
         FrontEndRequest::WINDOW},
    };
    for (const NetworkCase& c : cases) {
        const Options options = parseCommandLine(c.arguments);
        // Safe to index, as every case has at least two arguments.
        const std::string shown = std::string(c.arguments[0]) + " " + std::string(c.arguments[1]);
        EXPECT_EQ(options.action, Action::PLAY) << shown << ": " << options.error;
        EXPECT_EQ(options.network.role, c.role) << shown;
        EXPECT_EQ(options.network.address, c.address) << shown;
        EXPECT_EQ(options.network.port, c.port) << shown;
        EXPECT_EQ(options.network.code, c.code) << shown;
        EXPECT_EQ(options.frontEndRequest, c.frontEndRequest) << shown;
    }
}

TEST(CommandLineTest, WrongNetworkArgumentsSayWhatIsWrong) {
    // The rows also pin the order of the checks. "--join h:7000" is refused for its missing code
    // before the endpoint is read, a second role before its arguments are looked at, and a valid
    // --code without a host only once all has been read. "65536" has five digits and so fails by
    // its value, not its length.
    const std::vector<Case> cases{
        {{"--host"}, Action::USAGE_ERROR, "option '--host' needs [ADDRESS:]PORT"},
        {{"--host", "x"}, Action::USAGE_ERROR, "'x' is not [ADDRESS:]PORT (a port is 0 to 65535)"},
        {{"--host", "65536"},
         Action::USAGE_ERROR,
         "'65536' is not [ADDRESS:]PORT (a port is 0 to 65535)"},
        {{"--host", ":7000"},
         Action::USAGE_ERROR,
         "':7000' is not [ADDRESS:]PORT (a port is 0 to 65535)"},
        {{"--host", "::1:7000"},
         Action::USAGE_ERROR,
         "'::1:7000' is not [ADDRESS:]PORT (a port is 0 to 65535)"},
        {{"--join", "7000", "code"},
         Action::USAGE_ERROR,
         "'7000' is not ADDRESS:PORT (a port is 0 to 65535)"},
        {{"--join", "h:7000"}, Action::USAGE_ERROR, "option '--join' needs ADDRESS:PORT CODE"},
        {{"--join", "h:0", "c"}, Action::USAGE_ERROR, "a host's port is 1 to 65535"},
        {{"--watch", "h:7000", "no way"},
         Action::USAGE_ERROR,
         "'no way' is not a code (letters, digits, - _ .)"},
        {{"--host", "7000", "--join", "h:1", "c"},
         Action::USAGE_ERROR,
         "only one of --host, --join and --watch"},
        {{"--code", "abc"}, Action::USAGE_ERROR, "option '--code' goes with --host"},
        {{"--join", "h:1", "c", "--code", "abc"},
         Action::USAGE_ERROR,
         "option '--code' goes with --host"},
        {{"--host", "1", "--code"}, Action::USAGE_ERROR, "option '--code' needs CODE"},
    };
    for (const Case& c : cases) {
        const Options options = parseCommandLine(c.arguments);
        EXPECT_EQ(options.action, c.action) << c.arguments[0];
        EXPECT_EQ(options.error, c.error) << c.arguments[0];
    }
}

}  // namespace
}  // namespace quorx::app
