#include "app/command_line.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

namespace quorx::app {
namespace {

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FAILED = 1;

// One row per option: its names, its line in the help, and what it does to the options.
struct OptionRow {
    std::string_view shortName;  // empty if none
    std::string_view longName;
    std::string_view help;
    void (*apply)(Options&);
};

constexpr std::array OPTION_ROWS{
    OptionRow{"-h", "--help", "show this help and exit",
              [](Options& options) { options.action = Action::SHOW_HELP; }},
    OptionRow{"", "--version", "show the version and exit",
              [](Options& options) { options.action = Action::SHOW_VERSION; }},
    OptionRow{"", "--window", "play in a window of its own, not in the terminal",
              [](Options& options) { options.frontEnd = FrontEnd::WINDOW; }},
};

const OptionRow* findRow(std::string_view argument) {
    for (const OptionRow& row : OPTION_ROWS) {
        if (argument == row.longName || (!row.shortName.empty() && argument == row.shortName)) {
            return &row;
        }
    }
    return nullptr;
}

std::string helpLine(const OptionRow& row) {
    std::string names = row.shortName.empty() ? "    " : std::string(row.shortName) + ", ";
    names += row.longName;
    constexpr std::size_t NAMES_WIDTH = 16;
    if (names.size() < NAMES_WIDTH) names.resize(NAMES_WIDTH, ' ');
    return "  " + names + "  " + std::string(row.help) + "\n";
}

// Writes an answer whole: a write that fails (a full disk, a closed pipe) is an error, not a
// silent success, as in the GNU tools.
int writeAnswer(std::string_view text, std::string_view what, std::ostream& out,
                std::ostream& err) {
    errno = 0;
    out << text << std::flush;
    if (out) return 0;
    const int error = errno;
    err << "quorx: cannot write the " << what;
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
    return EXIT_FAILED;
}

}  // namespace

Options parseCommandLine(std::span<const std::string_view> arguments) {
    Options options;
    for (std::string_view argument : arguments) {
        const OptionRow* row = findRow(argument);
        if (row == nullptr) {
            options.action = Action::USAGE_ERROR;
            options.error = argument.starts_with('-')
                                ? "unknown option '" + std::string(argument) + "'"
                                : "unexpected argument '" + std::string(argument) + "'";
            return options;
        }
        row->apply(options);
        if (options.action != Action::PLAY) return options;
    }
    return options;
}

Options parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parseCommandLine(arguments);
}

std::string usageText() {
    std::string text =
        "Usage: quorx [OPTION]\n"
        "Four snakes on a walled field: steer yours, keep clear of every trail.\n"
        "\n";
    for (const OptionRow& row : OPTION_ROWS) text += helpLine(row);
    text +=
        "\n"
        "With no option the game starts in the terminal when standard input and output are\n"
        "one, and in a window when they are not and a display is there.\n";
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
            err << "quorx: " << options.error << "\n" << usageText();
            return EXIT_USAGE;
        case Action::PLAY:
            break;
    }
    return 0;
}

}  // namespace quorx::app
