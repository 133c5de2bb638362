/*
 * Turns the arguments into one Options value and writes the answers that need no game.
 * parseCommandLine walks the arguments by an index that readNetwork advances too, trying the
 * network rows first, then --code, then the plain rows. The result goes to answer, which picks the
 * text, the stream and the exit status for its action. OPTION_ROWS feeds both the parser and the
 * help, so a new row there is accepted and listed at once; the network options' help is written by
 * hand in usageText and has to be kept in step with NETWORK_ROWS.
 */
#include "app/command_line.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/net/messages.h"

namespace quorx::app {
namespace {

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FAILED = 1;

// One row per option: its names, its line in the help, and what it does to the options.
struct OptionRow {
    std::string_view shortName;  // empty if none
    std::string_view longName;
    std::string_view help;
    // A lambda without captures converts to this plain pointer, so the table can be constexpr. A
    // row that sets an action other than PLAY also ends the parse.
    void (*apply)(Options&);
};

constexpr std::array OPTION_ROWS{
    OptionRow{"-h", "--help", "show this help and exit",
              [](Options& options) { options.action = Action::SHOW_HELP; }},
    OptionRow{"", "--version", "show the version and exit",
              [](Options& options) { options.action = Action::SHOW_VERSION; }},
    OptionRow{"", "--window", "play in a window of its own, not in the terminal",
              [](Options& options) { options.frontEndRequest = FrontEndRequest::WINDOW; }},
};

// The network's options take arguments: the role's endpoint (and code), or the host's code.
struct NetworkRow {
    std::string_view name;
    NetworkRole role;
    bool takesCode;  // ADDRESS:PORT CODE, not [ADDRESS:]PORT
};

constexpr std::array NETWORK_ROWS{
    NetworkRow{"--host", NetworkRole::HOST, false},
    NetworkRow{"--join", NetworkRole::JOIN, true},
    NetworkRow{"--watch", NetworkRole::WATCH, true},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null sends the
// parser on to the other kinds of option.
const NetworkRow* findNetworkRow(std::string_view argument) {
    for (const NetworkRow& row : NETWORK_ROWS)
        if (argument == row.name) return &row;
    return nullptr;
}

// Takes decimal digits alone, so a sign or a space is refused; `port` is written only on success.
bool isPort(std::string_view text, uint16_t& port) {
    // Five digits keep the value at 99999 or less, so the sum below cannot overflow. "65536"
    // passes here and fails the range check; "000080" is refused for its length.
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// Starts from fresh Options, so a role or --window read before the error does not survive in the
// result.
Options usageError(std::string error) {
    Options options;
    options.action = Action::USAGE_ERROR;
    options.error = std::move(error);
    return options;
}

// Reads a network option's arguments from `arguments` at `at` (just past the option), moving
// `at` past them; an empty text when they are right, else what is wrong.
std::string readNetwork(const NetworkRow& row, std::span<const std::string_view> arguments,
                        std::size_t& at, Network& network) {
    const std::string name(row.name);
    // The role is set only once an option has been read whole, so any other value means an earlier
    // one succeeded. A second --host is refused here as well.
    if (network.role != NetworkRole::NONE) return "only one of --host, --join and --watch";
    const std::string wanted = row.takesCode ? "ADDRESS:PORT CODE" : "[ADDRESS:]PORT";
    // With "--join h:7000" there are two arguments and `at` is 1: the endpoint is there, but at +
    // 1 is 2, past the end, so the code is missing.
    if (at >= arguments.size() || (row.takesCode && at + 1 >= arguments.size()))
        return "option '" + name + "' needs " + wanted;
    if (!parseEndpoint(arguments[at], row.takesCode, network.address, network.port)) {
        // Appended, not `"'" + std::string(...)`: that form makes GCC 12 at -O3 warn of an
        // overlapping copy that is not there.
        std::string error = "'";
        error.append(arguments[at]);
        error.append("' is not ").append(row.takesCode ? "ADDRESS:PORT" : "[ADDRESS:]PORT");
        return error.append(" (a port is 0 to 65535)");
    }
    // Port 0 gets through parseEndpoint because a host may leave the choice to the system; a
    // joiner has to name the real port.
    if (row.takesCode && network.port == 0) return "a host's port is 1 to 65535";
    ++at;
    if (row.takesCode) {
        network.code = std::string(arguments[at++]);
        if (!net::isValidCode(network.code))
            return "'" + network.code + "' is not a code (letters, digits, - _ .)";
    }
    network.role = row.role;
    return "";
}

const OptionRow* findRow(std::string_view argument) {
    for (const OptionRow& row : OPTION_ROWS) {
        // Without the test for an empty short name, an empty argument would match the first row
        // that has none and show the version.
        if (argument == row.longName || (!row.shortName.empty() && argument == row.shortName)) {
            return &row;
        }
    }
    return nullptr;
}

std::string helpLine(const OptionRow& row) {
    // Four spaces stand in for "-h, ", so the long names line up.
    std::string names = row.shortName.empty() ? "    " : std::string(row.shortName) + ", ";
    names += row.longName;
    // "-h, --help" is 10 characters and is padded to 16; with two spaces on either side the help
    // text starts after 20. The size test below matters because resize would cut a longer name.
    constexpr std::size_t NAMES_WIDTH = 16;
    if (names.size() < NAMES_WIDTH) names.resize(NAMES_WIDTH, ' ');
    return "  " + names + "  " + std::string(row.help) + "\n";
}

// Writes an answer whole: a write that fails (a full disk, a closed pipe) is an error, not a
// silent success, as in the GNU tools.
int writeAnswer(std::string_view text, std::string_view what, std::ostream& out,
                std::ostream& err) {
    // Cleared so that an error left by some earlier call is not given as the reason.
    errno = 0;
    // The flush pushes the text through any buffer now, so a failure shows in the test below and
    // not after the status is chosen.
    out << text << std::flush;
    if (out) return 0;
    // Saved before anything goes to `err`, since those writes may change errno. It is still 0 when
    // the stream failed without a system error, and then no reason is printed.
    const int error = errno;
    err << "quorx: cannot write the " << what;
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
    return EXIT_FAILED;
}

}  // namespace

Options parseCommandLine(std::span<const std::string_view> arguments) {
    Options options;
    std::string code;
    bool codeGiven = false;
    // The loop has no step of its own: each branch moves `at` past what it consumed.
    for (std::size_t at = 0; at < arguments.size();) {
        const std::string_view argument = arguments[at++];
        if (const NetworkRow* network = findNetworkRow(argument)) {
            const std::string error = readNetwork(*network, arguments, at, options.network);
            if (!error.empty()) return usageError(error);
            continue;
        }
        if (argument == "--code") {
            if (at >= arguments.size()) return usageError("option '--code' needs CODE");
            // A repeated --code replaces the one before, but each is checked as it is read.
            code = std::string(arguments[at++]);
            codeGiven = true;
            if (!net::isValidCode(code))
                return usageError("'" + code + "' is not a code (letters, digits, - _ .)");
            continue;
        }
        const OptionRow* row = findRow(argument);
        if (row == nullptr) {
            options.action = Action::USAGE_ERROR;
            // A lone "-" counts as an unknown option, an empty argument as an unexpected one.
            options.error = argument.starts_with('-')
                                ? "unknown option '" + std::string(argument) + "'"
                                : "unexpected argument '" + std::string(argument) + "'";
            return options;
        }
        row->apply(options);
        // Returning here leaves the rest unread, so "--help --bogus" shows the help, and it skips
        // the check of --code below.
        if (options.action != Action::PLAY) return options;
    }
    // Waits for the end of the arguments because --code may come before --host.
    if (codeGiven && options.network.role != NetworkRole::HOST)
        return usageError("option '--code' goes with --host");
    if (codeGiven) options.network.code = code;
    return options;
}

// Splits the text without looking the address up. `address` and `port` are written only when the
// whole text is right, so a failure leaves both as they were.
bool parseEndpoint(std::string_view text, bool addressRequired, std::string& address,
                   uint16_t& port) {
    std::string_view host;
    std::string_view portText = text;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        // In "[::1]:65535" the bracket closes at 4 and the colon is at 5, so the address is the 3
        // characters from 1 and the port starts at 6.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return false;
        host = text.substr(1, close - 1);
        portText = text.substr(close + 2);
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        // Split at the last colon, "::1:7000" gives "::1" and "7000"; the colon left in the
        // address is what gets it refused.
        host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        if (host.find(':') != std::string_view::npos) return false;  // IPv6 goes in brackets
    }
    // An empty address is right only for a bare port: "7000" passes when none is required, while
    // ":7000" and "[]:7000" do not.
    if (host.empty() && (addressRequired || text.find(':') != std::string_view::npos)) return false;
    if (!isPort(portText, port)) return false;
    address = std::string(host);
    return true;
}

// "::1" and 7000 give "[::1]:7000", which parseEndpoint reads back. An empty address would give
// ":7000", which it refuses.
std::string endpointText(const std::string& address, uint16_t port) {
    const bool v6 = address.find(':') != std::string::npos;
    return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

Options parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // The views point into argv, which must outlive the parse; Options keeps strings of its own.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parseCommandLine(arguments);
}

std::string usageText() {
    std::string text =
        "Usage: quorx [OPTION]\n"
        "  or:  quorx --host [ADDRESS:]PORT [--code CODE] [--window]\n"
        "  or:  quorx --join ADDRESS:PORT CODE [--window]\n"
        "  or:  quorx --watch ADDRESS:PORT CODE [--window]\n"
        "Four snakes on a walled field: steer yours, keep clear of every trail.\n"
        "\n";
    for (const OptionRow& row : OPTION_ROWS) text += helpLine(row);
    text +=
        "\n"
        "With no option the game starts in the terminal when standard input and output are\n"
        "one, and in a window when they are not and a display is there.\n"
        "\n"
        "Network play: one program hosts the game; a friend joins it as player 2 (the\n"
        "arrows, and Home, PgUp, End and PgDn, steer snake 2 in a two-player match; Enter\n"
        "closes a result; Escape leaves) and others may watch:\n"
        "  --host [ADDRESS:]PORT     host on PORT, on every address of this machine or on\n"
        "                            ADDRESS alone (port 0: one the system chooses); the\n"
        "                            lines to join are printed before the game starts\n"
        "  --code CODE               with --host: the code a seat must give (letters,\n"
        "                            digits, - _ .); without it, one of three words\n"
        "  --join ADDRESS:PORT CODE  join the game hosted there, as player 2\n"
        "  --watch ADDRESS:PORT CODE watch the game hosted there\n"
        "A browser joins at http://ADDRESS:PORT/#CODE. The traffic is not encrypted: play\n"
        "on a LAN, over a VPN, or through an ssh tunnel (see the manual page).\n";
    return text;
}

std::string versionText() {
    return std::string("quorx ") + QUORX_VERSION + "\n";
}

int answer(const Options& options, std::ostream& out, std::ostream& err) {
    switch (options.action) {
        case Action::SHOW_HELP:
            return writeAnswer(usageText(), "help", out, err);
        case Action::SHOW_VERSION:
            return writeAnswer(versionText(), "version", out, err);
        case Action::USAGE_ERROR:
            // This write is not checked: the status is 2 whether or not the text arrives.
            err << "quorx: " << options.error << "\n" << usageText();
            return EXIT_USAGE;
        // Named instead of left to a default, so a compiler that checks switches over enums can
        // point out an action added later.
        case Action::PLAY:
            break;
    }
    return 0;
}

}  // namespace quorx::app
