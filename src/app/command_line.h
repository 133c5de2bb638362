#pragma once
// The command line: what the program is asked to do before any front end starts. Portable:
// it reads only the arguments and writes only to the streams it is given.
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace quorx::app {

// What a run does: play, or answer at once without a terminal.
enum class Action { PLAY, SHOW_HELP, SHOW_VERSION, USAGE_ERROR };

// Where the game is shown. Automatic: the terminal when standard input and output are one,
// else a window when a display is there (chooseFrontEnd). Window: a window of its own.
enum class FrontEnd { AUTOMATIC, WINDOW };

struct Options {
    Action action = Action::PLAY;
    FrontEnd frontEnd = FrontEnd::AUTOMATIC;
    std::string error;  // for USAGE_ERROR: what was wrong, e.g. "unknown option '--fast'"
};

// Reads the arguments after the program's name, in order: the first help, version or wrong
// argument decides; options that choose something go on reading.
Options parseCommandLine(std::span<const std::string_view> arguments);
Options parseCommandLine(int argc, const char* const* argv);

std::string usageText();
std::string versionText();

// For every action but PLAY: writes the answer (help and version to out, a usage error and the
// usage to err) and gives the exit status: 0, or 2 for a usage error.
int answer(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace quorx::app
