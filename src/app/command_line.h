#pragma once
// The command line: what the program is asked to do before any front end starts. Portable:
// it reads only the arguments and writes only to the streams it is given.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace quorx::app {

// What a run does: play, or answer at once without a terminal.
enum class Action { PLAY, SHOW_HELP, SHOW_VERSION, USAGE_ERROR };

// The front end the command line asks for (the one a run is in is the records' FrontEnd).
// Automatic: the terminal when standard input and output are one, else a window when a display
// is there (chooseFrontEnd). Window: a window of its own.
enum class FrontEndRequest { AUTOMATIC, WINDOW };

// Network play: this program hosts the game, or takes a seat at a host's, as its player 2 or
// as a watcher.
enum class NetworkRole { NONE, HOST, JOIN, WATCH };

struct Network {
    NetworkRole role = NetworkRole::NONE;
    std::string address;  // HOST: empty for every address of the machine
    uint16_t port = 0;    // HOST: 0 lets the system choose one (and the join line tells it)
    std::string code;     // HOST: empty until one is made
};

struct Options {
    Action action = Action::PLAY;
    FrontEndRequest frontEndRequest = FrontEndRequest::AUTOMATIC;
    std::string error;  // for USAGE_ERROR: what was wrong, e.g. "unknown option '--fast'"
    Network network;
};

// "[ADDRESS:]PORT" (an IPv6 address in brackets); the address may be required. False if it is
// not one.
bool parseEndpoint(std::string_view text, bool addressRequired, std::string& address,
                   uint16_t& port);
// "ADDRESS:PORT" as a joiner writes it: an IPv6 address in brackets.
std::string endpointText(const std::string& address, uint16_t port);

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
