// Reads the command line, chooses the front end (the terminal, or a window where it was built
// with one), builds its host under the PC machine and runs the program on it, telling it
// which front end it is in. The window is a module of its own (window_main.cpp), loaded only
// for a window.
#include <cstdlib>
#include <ostream>

#include "app/command_line.h"
#include "app/fd_output.h"
#include "app/front_end_choice.h"
#include "menu/main_menu.h"
#include "platform/terminal/terminal_host.h"
#include "platform/terminal/tty.h"
#include "records/program.h"
#ifdef QUORX_WITH_WINDOW
#include "app/window_module.h"
#endif
#ifdef QUORX_WITH_NETWORK
#include "network_play.h"
#endif

namespace {

void play(quorx::Machine& machine, quorx::FrontEnd frontEnd) {
    quorx::Program program(machine);
    program.frontEnd = frontEnd;
    quorx::runProgram(program);
}

int playInWindow() {
    quorx::app::StandardStreams io;
    std::ostream& err = io.err;
#ifdef QUORX_WITH_WINDOW
    return quorx::app::runWindowModule(
        [](quorx::Machine& machine) { play(machine, quorx::FrontEnd::WINDOW); }, err);
#else
    err << "quorx: this build has no window (it was built without SDL2)\n";
    return 1;
#endif
}

// Hosting, joining or watching over the network, where the build has it.
int playOverNetwork(const quorx::app::Options& options, bool inWindow) {
    quorx::app::StandardStreams io;
#ifdef QUORX_WITH_NETWORK
    if (options.network.role == quorx::app::NetworkRole::HOST)
        return quorx::hostGame(options.network, inWindow, [inWindow](quorx::Machine& machine) {
            play(machine, inWindow ? quorx::FrontEnd::WINDOW : quorx::FrontEnd::TERMINAL);
        });
    if (inWindow) {
#ifdef QUORX_WITH_WINDOW
        return quorx::takeSeatInWindow(options.network);
#else
        io.err << "quorx: this build has no window (it was built without SDL2)\n";
        return 1;
#endif
    }
    return quorx::takeSeat(options.network);
#else
    (void)options;
    (void)inWindow;
    io.err << "quorx: this build has no network play (it was built without Boost)\n";
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const quorx::app::Options options = quorx::app::parseCommandLine(argc, argv);
    if (options.action != quorx::app::Action::PLAY) {
        quorx::app::StandardStreams io;
        return quorx::app::answer(options, io.out, io.err);
    }
    const bool onTerminal = quorx::terminal::Tty(0, 1).isTerminal();
#ifdef QUORX_WITH_WINDOW
    const bool displayThere =
        quorx::app::displayNamed(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
#else
    const bool displayThere = false;  // no window to open on it
#endif
    const bool inWindow = quorx::app::chooseFrontEnd(options.frontEndRequest, onTerminal,
                                                     displayThere) == quorx::app::Shown::WINDOW;
    if (options.network.role != quorx::app::NetworkRole::NONE)
        return playOverNetwork(options, inWindow);
    if (inWindow) return playInWindow();
    return quorx::terminal::runInTerminal(
        [](quorx::Machine& machine) { play(machine, quorx::FrontEnd::TERMINAL); });
}
