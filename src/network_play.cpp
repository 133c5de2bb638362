/*
 * Starts network play, either by hosting the game with a seat server beside the local front end or
 * by connecting to a host as player or watcher. Each entry point first checks that its terminal or
 * window can be used, then opens the server or link, and last hands control to the front end until
 * the session ends. A wake callback ties the two sides together: network activity uses it to
 * interrupt the front end's wait. The result is an exit status, and a standard exception from the
 * network or session part becomes one line on the error stream and status 1.
 */
#include "network_play.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/fd_output.h"
#include "platform/pc/system_clock.h"
#include "platform/seat/seat_loop.h"
#include "platform/seats/host_screen.h"
#include "platform/seats/seat_code.h"
#include "platform/seats/seat_server.h"
#include "platform/seats/tcp_seat_link.h"
#include "platform/seats/wake_fd.h"
#include "platform/terminal/dumb_terminal.h"
#include "platform/terminal/terminal_host.h"
#include "platform/terminal/tty.h"
#ifdef QUORX_WITH_WINDOW
#include "app/window_module.h"
#endif

namespace quorx {

namespace {

// The browser page beside the program: QUORX_PAGE_DIR, or the page `make web` builds beside the
// build folder, or an installed one; empty where there is none.
std::string pageFolder() {
    namespace fs = std::filesystem;
    // Candidates in order of preference; the first that holds an index.html wins, so a set
    // variable naming a folder without one falls through to the others.
    std::vector<fs::path> places;
    if (const char* set = std::getenv("QUORX_PAGE_DIR")) places.emplace_back(set);
    std::error_code error;
    // With an error code given, a failed lookup does not throw but just leaves out the two places
    // relative to the program.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two steps up from the program file: /a/build/quorx leads to /a/build-web/page, and
        // /usr/bin/quorx to /usr/share/quorx/page.
        places.push_back(self.parent_path().parent_path() / "build-web" / "page");
        places.push_back(self.parent_path().parent_path() / "share" / "quorx" / "page");
    }
    for (const fs::path& place : places)
        if (fs::is_regular_file(place / "index.html", error)) return place.string();
    return "";
}

// The address a friend would reach this machine at, when it hosts on every address: its first
// address that is not the loopback's, else its name.
std::string reachableAddress() {
    // The list belongs to this function once getifaddrs succeeds, and is freed after the text has
    // been copied out.
    ifaddrs* all = nullptr;
    std::string found;
    if (getifaddrs(&all) == 0) {
        for (const ifaddrs* a = all; a && found.empty(); a = a->ifa_next) {
            // An interface may have no address at all, so the null test must come before the
            // family is read. Only IPv4 addresses are considered.
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
            char text[NI_MAXHOST];
            // Asks for the address in digits, which needs no name lookup.
            if (getnameinfo(a->ifa_addr, sizeof(sockaddr_in), text, sizeof text, nullptr, 0,
                            NI_NUMERICHOST) != 0)
                continue;
            if (std::string_view(text).starts_with("127.")) continue;
            found = text;
        }
        freeifaddrs(all);
    }
    if (!found.empty()) return found;
    // Zeroed and passed one byte short, so the name stays terminated even when it is cut.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') return name;
    // The last resort, which reaches the host only from this same machine.
    return "127.0.0.1";
}

std::string joinLine(const std::string& where, const std::string& code) {
    return "quorx --join " + where + " " + code;
}

// The code follows the # sign, a part of the address that browsers keep to themselves and do not
// send in the request for the page.
std::string pageAddress(const std::string& where, const std::string& code) {
    return "http://" + where + "/#" + code;
}

// Why this terminal cannot show the game or a seat (not a terminal, or one that cannot place
// the cursor), or nothing.
std::optional<std::string> terminalRefusal(const terminal::TerminalOptions& options) {
    // Tested first, since the terminal's type matters only when there is a terminal. Callers print
    // the returned text as it is, adding neither prefix nor line end.
    if (!terminal::Tty(options.inFd, options.outFd).isTerminal())
        return std::string("quorx: standard input and output must be a terminal\n");
    if (terminal::isDumbTerminal(options.environment.term))
        return std::string(terminal::DUMB_TERMINAL_MESSAGE);
    return std::nullopt;
}

}  // namespace

// Refusals come before the server exists, so a terminal or window module that cannot be used ends
// the call with status 1 and nothing hosted. Otherwise the server runs beside the game for as long
// as the front end does.
int hostGame(const app::Network& network, bool inWindow,
             const std::function<void(Machine&)>& play) {
    app::StandardStreams io;
    terminal::TerminalOptions options;
    options.environment = terminal::readEnvironment();
    // A window needs no terminal, so the check is skipped for it.
    if (!inWindow) {
        if (const std::optional<std::string> refusal = terminalRefusal(options)) {
            io.err << *refusal;
            return 1;
        }
    }
#ifdef QUORX_WITH_WINDOW
    // Loaded before the seats start, which wake the window's wait through it.
    std::optional<app::WindowModule> window;
    // The module is held outside the try block, so it outlives the server, whose wake callback
    // refers to it.
    if (inWindow) {
        window.emplace();
        if (!window->loaded()) {
            io.err << window->error();
            return 1;
        }
    }
#endif
    try {
        const std::string code = network.code.empty() ? seats::makeSeatCode() : network.code;
        // Declared before the server and so destroyed after it, since the callback may signal it
        // for as long as the server lives.
        seats::WakeFd wakeFd;
        seats::ServerConfig config;
        config.address = network.address;
        config.port = network.port;
        config.code = code;
        config.pageFolder = pageFolder();
#ifdef QUORX_WITH_WINDOW
        // The wake has to match what the front end waits on: the window's own wake, or the
        // descriptor given to the terminal below.
        if (inWindow)
            config.wake = [&window] { window->wake(); };
        else
#endif
            config.wake = [&wakeFd] { wakeFd.signal(); };
        seats::SeatServer server(config);
        // Uses the port the server reports. With no address set the server hosts on every address,
        // so a reachable one is looked up for friends to type.
        const std::string where = app::endpointText(
            network.address.empty() ? reachableAddress() : network.address, server.port());
        // Printed and flushed before the front end takes over the screen, while the player can
        // still copy the lines.
        io.out << "Hosting QUORX on "
               << app::endpointText(network.address.empty() ? "*" : network.address, server.port())
               << ". A friend joins as player 2 with\n    " << joinLine(where, code)
               << "\nor in a browser at\n    " << pageAddress(where, code)
               << "\nand others watch with quorx --watch " << where << " " << code << "\n"
               << std::flush;
#ifdef QUORX_WITH_WINDOW
        if (inWindow)
            return window->run(
                play, &server,
                "QUORX: " + joinLine(where, code) + "  or  " + pageAddress(where, code));
#else
        if (inWindow) {
            io.err << "quorx: this build has no window (it was built without SDL2)\n";
            return 1;
        }
#endif
        // The terminal gets the descriptor that the server's callback signals, so a seat's input
        // can end its wait.
        return terminal::runInTerminal(play, &server, wakeFd.fd());
    } catch (const std::exception& e) {
        io.err << "quorx: " << e.what() << "\n";
        return 1;
    }
}

namespace {

// The first message to the host: protocol version, kind of seat and code. Every role other than
// WATCH asks for a player's seat.
net::Hello helloFor(const app::Network& network) {
    return net::Hello{
        net::PROTOCOL_VERSION,
        network.role == app::NetworkRole::WATCH ? net::SeatKind::Watcher : net::SeatKind::Player,
        network.code};
}

}  // namespace

#ifdef QUORX_WITH_WINDOW
// Like takeSeat, but the wait is woken through the window module. The module is declared before
// the link and so outlives it, as the link's callback needs.
int takeSeatInWindow(const app::Network& network) {
    app::StandardStreams io;
    // Loaded before the link starts, which wakes the window's wait through it.
    const app::WindowModule window;
    if (!window.loaded()) {
        io.err << window.error();
        return 1;
    }
    // A module can load and still lack seats, so this is tested apart from loading and before any
    // connection is made.
    if (!window.seats()) {
        io.err << "quorx: this window was built without network play\n";
        return 1;
    }
    try {
        // Connected before the window opens: a host that is not there is one line.
        seats::TcpSeatLink link(network.address, network.port, [&window] { window.wake(); });
        const std::string where = app::endpointText(network.address, network.port);
        return window.seat(link, helloFor(network),
                           network.role == app::NetworkRole::WATCH
                               ? "QUORX - watching " + where
                               : "QUORX - player 2 at " + where);
    } catch (const std::exception& e) {
        io.err << "quorx: " << e.what() << "\n";
        return 1;
    }
}
#endif

// Builds its parts in the order they depend on each other: wake descriptor, link, terminal host,
// screen. They are destroyed in reverse, so the callbacks that hold references never outlive what
// they refer to.
int takeSeat(const app::Network& network) {
    app::StandardStreams io;
    terminal::TerminalOptions options;
    options.environment = terminal::readEnvironment();
    if (const std::optional<std::string> refusal = terminalRefusal(options)) {
        io.err << *refusal;
        return 1;
    }
    try {
        seats::WakeFd wakeFd;
        // Connected before the terminal is taken: a host that is not there is one line.
        seats::TcpSeatLink link(network.address, network.port, [&wakeFd] { wakeFd.signal(); });
        // Creating the host does not yet take the terminal; that happens at enter below.
        terminal::TerminalHost host(options);
        host.setWakeFd(wakeFd.fd());
        seats::HostScreen screen(
            host, [&wakeFd] { wakeFd.signal(); },
            [&host, &io](std::string_view line) {
                // The terminal is given back first, so that the line lands on the ordinary screen
                // and stays readable.
                host.leave();
                io.err << "quorx: " << line << "\n" << std::flush;
            });
        // Needs the screen's input, so the screen must exist before the terminal is taken.
        host.enter(screen.input());
        // Runs the seat until it ends, with a steady clock in microseconds passed in; its result
        // is the exit status.
        return seat::runSeat(screen, link, helloFor(network), [] { return pc::steadyMicros(); });
    } catch (const pc::ProgramExit& exit) {
        return exit.status;  // ended while the terminal was being taken
    } catch (const std::exception& e) {
        // A host that cannot be reached ends here, with the terminal not yet taken.
        io.err << "quorx: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace quorx
